#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace velmora::ui::components {

// Where the user left a scrolling page, and the page made again put back there: what the page loads
// anew (a history) may make it long enough only later, so the page goes back as far as its content
// lets it each time it grows, until it is there or the user scrolls it first.
class ScrollMemory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* list READ list WRITE setList NOTIFY listChanged)
    // How far below its top the page was when the user left it; set once, as the page is made.
    Q_PROPERTY(qreal savedPosition READ savedPosition WRITE setSavedPosition NOTIFY savedPositionChanged)
    // How far below its top the page is, or is going back to while it has not got there: what to
    // save as the page is left.
    Q_PROPERTY(qreal position READ position NOTIFY positionChanged)

public:
    using QObject::QObject;

    QQuickItem* list() const { return list_; }
    void setList(QQuickItem* list);
    qreal savedPosition() const { return savedPosition_; }
    void setSavedPosition(qreal position);
    qreal position() const;

Q_SIGNALS:
    void listChanged();
    void savedPositionChanged();
    void positionChanged();

private:
    Q_SLOT void goBack();
    Q_SLOT void userScrolled();

    QPointer<QQuickItem> list_;
    QList<QMetaObject::Connection> watched_;
    qreal savedPosition_ = 0;
    std::optional<qreal> goingBackTo_;
};

}  // namespace velmora::ui::components
