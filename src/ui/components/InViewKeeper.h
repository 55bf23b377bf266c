#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace velmora::ui::components {

// Keeps an item (the field being typed in) in view of the list it sits in while `active`: when
// what is laid out above it grows (a sent message's bubble) or the item itself grows (lines typed),
// the list scrolls by as much as brings the item back, so the caret never leaves the window. Only
// an item that was in view is kept there: a user who scrolled it away keeps the list where they
// put it.
class InViewKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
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

private:
    void follow();
    Q_SLOT void keep();
    Q_SLOT void scrolled();
    QRectF inList() const;
    bool shown(const QRectF& rect) const;

    QPointer<QQuickItem> target_;
    QPointer<QQuickItem> list_;
    bool active_ = false;
    bool lastShown_ = false;
    bool shifting_ = false;
    QList<QMetaObject::Connection> watched_;
};

}  // namespace velmora::ui::components
