#include "ui/components/MapState.h"

#include "ui/components/CompactJson.h"

namespace velmora::ui::components {

namespace {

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

QString ll(double lat, double lon) { return json::object({{"lat", json::number(lat)}, {"lon", json::number(lon)}}); }

QString stateDocument(const MapState& state) {
    return json::object({
        {"helpers", json::arrayOf(state.helpers, helper)},
        {"requests", json::arrayOf(state.requests, request)},
        {"pois", json::arrayOf(state.pois, poi)},
        {"me", json::optional(state.me, point)},
        {"target", json::optional(state.target, point)},
        {"track", json::arrayOf(state.track, point)},
        {"focus", json::optional(state.focus, point)},
        {"focusKey", json::integer(state.focusKey)},
    });
}

}  // namespace velmora::ui::components
