#pragma once

#include "model/LatLon.h"
#include "model/MapRecords.h"
#include "ui/components/CompactJson.h"
#include "ui/components/DrawnTrack.h"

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

// A map draws at most this many of each kind of marker (helpers, requests, places): the renderer's
// memory grows with every marker, and a map solid with them shows nothing. The nearest to where the
// map looks are kept, places the screen emphasises before the others.
inline constexpr qsizetype kMarkersPerKind = 500;

// Within the earth's ranges, and numbers. The map library refuses a whole state over one point past a
// pole or not a number, and then draws none of the others, so such a point is left out.
bool onEarth(double lat, double lon);

// A point object of the page's documents: {"lat":..,"lon":..}.
QString ll(double lat, double lon);

// The document that "vlm.state(...)" receives; equal states give equal text. Points off the earth's
// ranges, or not numbers, are left out; markers past the bound are the farthest from `near`.
QString stateDocument(const MapState& state, model::LatLon near = {});

// Only the members of `now` that differ from `before`, so an unchanged track or crowd of markers is
// never written again; none when nothing differs.
std::optional<QString> stateChanges(const MapState& before, const MapState& now, model::LatLon near = {});

// How the points a map draws of a track changed, as the members of "vlm.extend(...)": the page keeps
// its first "at" points, puts "between" in the place of the "remove" points after them, keeps the rest
// and adds "track" at the end. None when it would carry more than half the points drawn now, or
// `before` is empty (a way that appears is sent whole).
std::optional<QList<json::Member>> trackChange(const QList<model::LatLon>& before, const QList<model::LatLon>& now);

}  // namespace velmora::ui::components

Q_DECLARE_METATYPE(velmora::ui::components::MapState)
