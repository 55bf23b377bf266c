/*
 * Filters a window's mouse events and drops a press that comes too soon after a change under a
 * still pointer. A move to a new point records in seen_ what lies there and ends any hold. After a
 * frame's layout the same point is looked at again, and a difference not due to scrolling starts
 * changed_. A press is judged by both, and dropping_ carries the verdict to the moves and release
 * that follow.
 */
#include "ui/components/PressGuard.h"

#include <QMouseEvent>

#include "ui/Log.h"
#include "ui/components/ScrollingList.h"

namespace velmora::ui::components {

namespace {

// The topmost item at the point that takes presses, looked for from `from` down.
QQuickItem* pressableAt(QQuickItem* from, QPointF scenePoint) {
    QQuickItem* found = nullptr;
    for (QQuickItem* item = from; item;) {
        if (item->acceptedMouseButtons() != Qt::NoButton || item->acceptTouchEvents())
            found = item;
        // Going down overwrites the find, so the deepest accepting item on the path wins; childAt
        // gives null where no child lies, which ends the walk.
        item = item->childAt(item->mapFromScene(scenePoint).x(), item->mapFromScene(scenePoint).y());
    }
    return found;
}

}  // namespace

void PressGuard::setWindow(QQuickWindow* window) {
    if (window_ == window)
        return;
    if (window_) {
        window_->removeEventFilter(this);
        disconnect(window_, nullptr, this, nullptr);
    }
    window_ = window;
    if (window_) {
        window_->installEventFilter(this);
        // After the frame's layout, before it is drawn: the places the user is about to see.
        connect(window_, &QQuickWindow::afterAnimating, this, &PressGuard::afterLayout);
    }
    Q_EMIT windowChanged();
}

void PressGuard::setSettleMs(int ms) {
    if (settleMs_ == ms)
        return;
    settleMs_ = ms;
    Q_EMIT settleMsChanged();
}

PressGuard::UnderPointer PressGuard::lookAt(QPointF scenePoint) const {
    UnderPointer under{scenePoint, nullptr, {}};
    if (!window_)
        return under;
    under.item = pressableAt(window_->contentItem(), scenePoint);
    // The rectangle is in scene coordinates, so a shift of an ancestor counts as a change too,
    // even though the item's own position stays the same.
    if (under.item)
        under.rect = under.item->mapRectToScene(under.item->boundingRect());
    return under;
}

bool PressGuard::listMoving(const QQuickItem* item) const {
    const QQuickItem* list = listAround(item);
    return list && (list->property("moving").toBool() || list->property("dragging").toBool());
}

void PressGuard::afterLayout() {
    if (seen_.point.isNull() && !seen_.item)
        return;
    const UnderPointer now = lookAt(seen_.point);
    if (now == seen_)
        return;
    // The user's own scroll moves what is under the pointer as they mean it to.
    if (!scrolledSince_ && !listMoving(now.item) && !listMoving(seen_.item))
        changed_.start();
    scrolledSince_ = false;
    // This becomes the base of the next comparison even when the change was the user's own, so one
    // change is judged once.
    seen_ = now;
}

bool PressGuard::takes(QPointF scenePoint) const {
    // With settleMs_ at 300, a press at the same point 120 ms after a change is refused and one at
    // 300 ms is taken. Before a change, or after a real move, the timer is invalid and holds
    // nothing.
    return scenePoint != seen_.point || !changed_.isValid() || changed_.elapsed() >= settleMs_;
}

bool PressGuard::refuses(QPointF scenePoint) {
    if (takes(scenePoint))
        return false;
    qCInfo(uiLog) << "a press right after what was under the pointer changed is not taken";
    return true;
}

bool PressGuard::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            const QPointF point = static_cast<QMouseEvent*>(event)->scenePosition();
            // A move event that reports the same point must not end the hold.
            if (point != seen_.point) {
                seen_ = lookAt(point);
                changed_.invalidate();
            }
            return dropping_;
        }
        case QEvent::Wheel:
            scrolledSince_ = true;
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            dropping_ = refuses(static_cast<QMouseEvent*>(event)->scenePosition());
            return dropping_;
        case QEvent::MouseButtonRelease: {
            const bool dropped = dropping_;
            dropping_ = false;
            return dropped;
        }
        default:
            return false;
    }
}

}  // namespace velmora::ui::components
