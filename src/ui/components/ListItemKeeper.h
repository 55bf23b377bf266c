#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace velmora::ui::components {

// What keeps an item where the user expects it in the list it sits in, while `active`: it finds the
// list around `target`, watches what moves the item there, and scrolls the list to put it back. The
// kinds differ only in what they watch and where they put the item.
class ListItemKeeper : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    using QObject::QObject;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    bool active() const { return active_; }
    void setActive(bool active);

Q_SIGNALS:
    void targetChanged();
    void activeChanged();

protected:
    // Connects, into `watched_`, what moves the target in `list_` to `keep` and the list's scrolling
    // to `scrolled`; called with both set.
    virtual void watch() = 0;
    Q_SLOT virtual void keep() = 0;
    Q_SLOT virtual void scrolled() = 0;
    // Scrolls the list by `shift`, within its content; `scrolled` meanwhile sees `shifting()`.
    void scrollBy(qreal shift);
    bool shifting() const { return shifting_; }

    QPointer<QQuickItem> target_;
    QPointer<QQuickItem> list_;
    QList<QMetaObject::Connection> watched_;

private:
    void follow();

    bool active_ = false;
    bool shifting_ = false;
};

}  // namespace velmora::ui::components
