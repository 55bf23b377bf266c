#pragma once

#include "model/LatLon.h"
#include "model/MapRecords.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace velmora::ui::components {

// Everything a map shows, as screens hand it to MapView. The page receives it as one document.
struct MapState {
    Q_GADGET
    QML_VALUE_TYPE(mapState)

public:
    QList<model::MapPoint> helpers;
    QList<model::MapRequest> requests;
    QList<model::MapPoi> pois;
    std::optional<model::LatLon> me;
    std::optional<model::LatLon> target;
    QList<model::LatLon> track;
    std::optional<model::LatLon> focus;
    // Changed by the caller each time the view should move to `focus`, also to the same point again.
    qint32 focusKey = 0;
};

// Within the earth's ranges, and numbers. The map library refuses a whole state over one point past a
// pole or not a number, and then draws none of the others, so such a point is left out.
bool onEarth(double lat, double lon);

// A point object of the page's documents: {"lat":..,"lon":..}.
QString ll(double lat, double lon);

// The document that "vlm.state(...)" receives; equal states give equal text. Points off the earth's
// ranges, or not numbers, are left out.
QString stateDocument(const MapState& state);

}  // namespace velmora::ui::components

Q_DECLARE_METATYPE(velmora::ui::components::MapState)
