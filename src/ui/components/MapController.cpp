/*
 * Forwards camera moves to two functions set from outside; a call made while its function is empty
 * is dropped, not queued for later.
 */
#include "ui/components/MapController.h"

namespace velmora::ui::components {

MapController::MapController(QObject* parent) : QObject(parent) {}

void MapController::zoomBy(double step) const {
    if (zoomBy_)
        zoomBy_(step);
}

void MapController::moveTo(double lat, double lon) const { moveTo(model::LatLon{lat, lon}); }

void MapController::moveTo(const model::LatLon& point) const {
    if (moveTo_)
        moveTo_(point);
}

// Replaces both at once; an empty function turns its calls off.
void MapController::setFunctions(ZoomBy zoomBy, MoveTo moveTo) {
    zoomBy_ = std::move(zoomBy);
    moveTo_ = std::move(moveTo);
}

}  // namespace velmora::ui::components
