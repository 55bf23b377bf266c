#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace velmora::ui::components {

// Holds an item (the conversation's quick replies and input) where it is in the window while `active`
// (the pointer is over it): when what is laid out above it in its list grows or shrinks (a sent
// message's bubble), the list scrolls by as much, so the next press lands on what the user aimed at.
// A scroll of the user's own puts the item where they scrolled it.
class PlaceKeeper : public QObject {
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
    qreal topInList() const;

    QPointer<QQuickItem> target_;
    QPointer<QQuickItem> list_;
    bool active_ = false;
    bool shifting_ = false;
    qreal place_ = 0;  // the item's top in the list's view, where it is held
    QList<QMetaObject::Connection> watched_;
};

}  // namespace velmora::ui::components
