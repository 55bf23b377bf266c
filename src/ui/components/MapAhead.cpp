#include "ui/components/MapAhead.h"

#include "ui/components/MapSurface.h"

#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickWindow>

namespace velmora::ui::components {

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

void MapAhead::makeSurface() {
    QQmlEngine* engine = qmlEngine(this);
    if (wanted_ && window() && engine)
        MapSurface::of(window(), engine);
}

}  // namespace velmora::ui::components
