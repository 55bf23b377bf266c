#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QQuickItem;
class QQuickWindow;
class QWheelEvent;

namespace velmora::ui::components {

// The mouse wheel over a map that lies in a scrolling page scrolls the page, as on a desktop's web
// pages: a page scrolled under a still pointer slides the map under it, and the map must not take the
// next turns. The map zooms only once the pointer has come to rest on it (it moved since the page last
// scrolled) and the wheel paused, or with Ctrl held: a pointer moving over the map while the wheel
// spins on is passing on its way down the page. A map that fills its screen takes every turn.
class MapWheel final : public QObject {
public:
    // The item the window's map fills now; null while no screen shows it.
    using ShownMap = std::function<QQuickItem*()>;

    MapWheel(QQuickWindow* window, ShownMap shownMap);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the turn went to the page under the map.
    bool scrollPage(QWheelEvent* wheel);
    // Whether a turn at this event time belongs to the spin that last scrolled the page.
    bool spinning(quint64 timestamp) const;

    // Notches of one spin of a wheel come tens of milliseconds apart; a hand that stops and turns again
    // takes longer.
    static constexpr quint64 kSpinPauseMs = 400;

    ShownMap shownMap_;
    QPointF scrolledAt_;    // the pointer's place on the screen when the page last scrolled
    quint64 turnedAt_ = 0;  // the event time of that turn
    bool rested_ = false;
};

}  // namespace velmora::ui::components
