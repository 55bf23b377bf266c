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
// scrolled) or with Ctrl held. A map that fills its screen takes every turn.
class MapWheel final : public QObject {
public:
    // The item the window's map fills now; null while no screen shows it.
    using ShownMap = std::function<QQuickItem*()>;

    MapWheel(QQuickWindow* window, ShownMap shownMap);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the turn went to the page under the map.
    bool scrollPage(QWheelEvent* wheel);

    ShownMap shownMap_;
    QPointF scrolledAt_;  // the pointer's place on the screen when the page last scrolled
    bool rested_ = false;
};

}  // namespace velmora::ui::components
