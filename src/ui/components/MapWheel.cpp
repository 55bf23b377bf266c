/*
 * Watches the window's events before its items get them and decides for each wheel turn whether
 * the map or the list around it takes it. Mouse moves and earlier turns leave the state that this
 * choice reads.
 */
#include "ui/components/MapWheel.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include "ui/components/ScrollingList.h"

namespace velmora::ui::components {
namespace {

bool under(QQuickItem* item, QPointF scenePoint) {
    return item->isVisible() && item->contains(item->mapFromScene(scenePoint));
}

}  // namespace

MapWheel::MapWheel(QQuickWindow* window, ShownMap shownMap) : QObject(window), shownMap_(std::move(shownMap)) {
    window->installEventFilter(this);
}

bool MapWheel::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // Compared on the screen, so a move event without a real change of place does not count as
        // one.
        rested_ = rested_ || move->globalPosition() != scrolledAt_;
        return false;
    }
    if (event->type() == QEvent::Wheel)
        return scrollPage(static_cast<QWheelEvent*>(event));
    return false;
}

bool MapWheel::spinning(quint64 timestamp) const {
    // The first test keeps the unsigned difference from wrapping. After a turn at 1000, one at
    // 1399 belongs to the spin and one at 1400 does not.
    return timestamp >= turnedAt_ && timestamp - turnedAt_ < kSpinPauseMs;
}

bool MapWheel::scrollPage(QWheelEvent* wheel) {
    QQuickItem* map = shownMap_();
    const bool overMap = map && under(map, wheel->position());
    if (overMap && ((rested_ && !spinning(wheel->timestamp())) || wheel->modifiers().testFlag(Qt::ControlModifier)))
        return false;
    // Noted for turns beside the map too, since they may slide it under the pointer.
    scrolledAt_ = wheel->globalPosition();
    turnedAt_ = wheel->timestamp();
    rested_ = false;
    QQuickItem* page = overMap ? listAround(map) : nullptr;
    if (!page)
        return false;
    QWheelEvent onPage(page->mapFromScene(wheel->position()), wheel->globalPosition(), wheel->pixelDelta(),
                       wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                       wheel->source(), wheel->pointingDevice());
    onPage.setTimestamp(wheel->timestamp());
    QCoreApplication::sendEvent(page, &onPage);
    return true;
}

}  // namespace velmora::ui::components
