#include "ui/components/MapState.h"

#include "ui/components/CompactJson.h"

#include <cmath>

namespace velmora::ui::components {

namespace {

template <typename T>
bool placed(const T& point) {
    return onEarth(point.lat, point.lon);
}

template <typename T>
std::optional<T> placedOrNone(const std::optional<T>& point) {
    return point && placed(*point) ? point : std::nullopt;
}

template <typename T>
QList<T> placedOnly(const QList<T>& points) {
    QList<T> kept;
    std::copy_if(points.begin(), points.end(), std::back_inserter(kept), placed<T>);
    return kept;
}

QString point(const model::LatLon& p) { return ll(p.lat, p.lon); }

QString helper(const model::MapPoint& p) { return ll(p.lat, p.lon); }

// The id as decimal text: the page's script numbers are doubles, which round ids past 2^53.
QString request(const model::MapRequest& r) {
    return json::object(
        {{"id", json::string(QString::number(r.id))}, {"lat", json::number(r.lat)}, {"lon", json::number(r.lon)}});
}

QString poi(const model::MapPoi& p) {
    return json::object({{"lat", json::number(p.lat)},
                         {"lon", json::number(p.lon)},
                         {"kind", json::string(p.kind)},
                         {"highlighted", json::boolean(p.highlighted)}});
}

}  // namespace

// NaN fails both comparisons.
bool onEarth(double lat, double lon) { return std::abs(lat) <= 90 && std::abs(lon) <= 180; }

QString ll(double lat, double lon) { return json::object({{"lat", json::number(lat)}, {"lon", json::number(lon)}}); }

QString stateDocument(const MapState& state) {
    return json::object({
        {"helpers", json::arrayOf(placedOnly(state.helpers), helper)},
        {"requests", json::arrayOf(placedOnly(state.requests), request)},
        {"pois", json::arrayOf(placedOnly(state.pois), poi)},
        {"me", json::optional(placedOrNone(state.me), point)},
        {"target", json::optional(placedOrNone(state.target), point)},
        {"track", json::arrayOf(placedOnly(state.track), point)},
        {"focus", json::optional(placedOrNone(state.focus), point)},
        {"focusKey", json::integer(state.focusKey)},
    });
}

}  // namespace velmora::ui::components
