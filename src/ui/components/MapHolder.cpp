/*
 * Connects one screen to the map surface of the window it sits in. Once QML has completed the
 * object and its place has a window, that window's surface is fetched and lent to this holder, and
 * it is given back when the place leaves the window or the holder is destroyed. Setters store
 * their value before they notify the surface, so a change made without one is kept for later.
 */
#include "ui/components/MapHolder.h"

#include "model/NumberFormat.h"
#include "ui/components/MapController.h"
#include "ui/components/MapSurface.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace velmora::ui::components {

MapHolder::MapHolder(QObject* parent) : QObject(parent) {}

MapHolder::~MapHolder() { leave(); }

void MapHolder::classBegin() {}

void MapHolder::componentComplete() {
    // QML may set the place before the centre or zoom, so the surface is not taken until all the
    // initial values are in.
    complete_ = true;
    followWindow();
}

void MapHolder::setDark(bool dark) {
    if (dark_ == dark)
        return;
    dark_ = dark;
    if (surface_)
        surface_->darkChanged(this);
    Q_EMIT darkChanged();
}

MapState MapHolder::mapState() const { return mapState_; }

// Not compared with the old state: setting an equal one still notifies the surface and emits.
void MapHolder::setMapState(const MapState& state) {
    mapState_ = state;
    if (surface_)
        surface_->stateChanged(this);
    Q_EMIT mapStateChanged();
}

MapController* MapHolder::controller() const { return controller_; }

void MapHolder::setController(MapController* controller) {
    if (controller_ == controller)
        return;
    controller_ = controller;
    if (controller) {
        // The controller may outlive this holder, so its functions hold a guarded pointer and do
        // nothing once the holder is gone.
        const QPointer<MapHolder> self(this);
        controller->setFunctions(
            [self](double step) {
                if (self)
                    self->eval(QStringLiteral("vlm.zoomBy(%1)").arg(model::formatDouble(step)));
            },
            [self](const model::LatLon& p) {
                if (self)
                    self->eval(QStringLiteral("vlm.moveTo(%1, %2)")
                                   .arg(model::formatDouble(p.lat), model::formatDouble(p.lon)));
            });
    }
    Q_EMIT controllerChanged();
}

QQuickItem* MapHolder::place() const { return place_; }

QObject* MapHolder::placeObject() const { return place_; }

void MapHolder::setPlace(QObject* object) {
    auto* place = qobject_cast<QQuickItem*>(object);
    if (place_ == place)
        return;
    disconnect(placeWindow_);
    place_ = place;
    if (place)
        placeWindow_ = connect(place, &QQuickItem::windowChanged, this, &MapHolder::followWindow);
    followWindow();
    Q_EMIT placeChanged();
}

// The surface pointer stays set after leave() or after another holder took over, so heldBy()
// decides whether the answer concerns this screen.
bool MapHolder::ready() const { return surface_ && surface_->heldBy(this) && surface_->ready(); }

bool MapHolder::drawn() const { return surface_ && surface_->heldBy(this) && surface_->drawn(); }

void MapHolder::showOn(MapSurface* surface) {
    // Must come before the pointer changes, as leave() reaches the old surface through it.
    if (surface_ && surface_ != surface)
        leave();
    surface_ = surface;
    if (surface)
        surface->lend(this);
}

void MapHolder::leave() {
    if (surface_)
        surface_->giveBack(this);
}

void MapHolder::eval(const QString& script) {
    if (surface_)
        surface_->eval(this, script);
}

// A screen leaves the window before it is destroyed (a covered screen, a closed window): the surface
// goes back then, so the window keeps it for the next screen.
void MapHolder::followWindow() {
    if (!complete_ || !place_)
        return;
    QQuickWindow* window = place_->window();
    QQmlEngine* engine = qmlEngine(this);
    if (!window || !engine) {
        leave();
        return;
    }
    showOn(MapSurface::of(window, engine));
}

}  // namespace velmora::ui::components
