#include "ui/screens/map/MapAhead.h"

#include "ui/components/MapSurface.h"
#include "ui/screens/map/MapDefaults.h"

#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickWindow>

namespace velmora::ui::screens {

MapAhead::MapAhead(QQuickItem* parent) : QQuickItem(parent) {}

void MapAhead::setWanted(bool wanted) {
    if (wanted_ == wanted)
        return;
    wanted_ = wanted;
    Q_EMIT wantedChanged();
    makeSurfaceSoon();
}

void MapAhead::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        makeSurfaceSoon();
}

// From the event loop, never from within the window's loading: the web engine may start only once
// the window's OpenGL context is shared, which the client does after the window has loaded.
void MapAhead::makeSurfaceSoon() {
    if (wanted_ && window())
        QMetaObject::invokeMethod(this, &MapAhead::makeSurface, Qt::QueuedConnection);
}

// The device's position is seldom known this early; a home map that learnt it moves the page there
// when it takes the surface.
void MapAhead::makeSurface() {
    QQmlEngine* engine = qmlEngine(this);
    if (!wanted_ || !window() || !engine)
        return;
    if (components::MapSurface* surface = components::MapSurface::of(window(), engine))
        surface->loadAhead(DEFAULT_CENTER, kHomeMapZoom, dark_);
}

}  // namespace velmora::ui::screens
