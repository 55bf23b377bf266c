#include "ui/components/MapState.h"

#include "ui/components/CompactJson.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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

// Squared degrees on a plane laid at `near`'s latitude: enough to tell nearer from farther.
template <typename T>
double farness(const T& point, model::LatLon near) {
    const double east = std::remainder(point.lon - near.lon, 360.0) * std::cos(near.lat * std::numbers::pi / 180);
    const double north = point.lat - near.lat;
    return east * east + north * north;
}

double rank(const model::MapPoint& point, model::LatLon near) { return farness(point, near); }

double rank(const model::MapRequest& request, model::LatLon near) { return farness(request, near); }

// An emphasised place (the home, a pro on the way) comes before every other, near or far.
double rank(const model::MapPoi& poi, model::LatLon near) {
    return poi.highlighted ? -1.0 / (1.0 + farness(poi, near)) : farness(poi, near);
}

// The nearest markers, in the order the screen gave them; selected in linear time.
template <typename T>
QList<T> nearest(const QList<T>& points, model::LatLon near) {
    const QList<T> kept = placedOnly(points);
    if (kept.size() <= kMarkersPerKind)
        return kept;
    std::vector<std::pair<double, qsizetype>> ranked;
    ranked.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i)
        ranked.emplace_back(rank(kept[i], near), i);
    std::nth_element(ranked.begin(), ranked.begin() + kMarkersPerKind, ranked.end());
    ranked.resize(kMarkersPerKind);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QList<T> shown;
    shown.reserve(kMarkersPerKind);
    for (const auto& [unused, i] : ranked)
        shown.append(kept[i]);
    return shown;
}

QString point(const model::LatLon& p) { return ll(p.lat, p.lon); }

// Straight into one text: a track writes thousands of points, and a text of its own for each member
// and each point took three times as long.
void appendPoint(QString& out, double lat, double lon) {
    out += QLatin1String(R"({"lat":)");
    out += json::number(lat);
    out += QLatin1String(R"(,"lon":)");
    out += json::number(lon);
    out += u'}';
}

QString trackArray(const QList<model::LatLon>& track) {
    constexpr qsizetype kPointChars = 40;
    QString out;
    out.reserve(track.size() * kPointChars + 2);
    out += u'[';
    for (const model::LatLon& p : track) {
        if (out.size() > 1)
            out += u',';
        appendPoint(out, p.lat, p.lon);
    }
    out += u']';
    return out;
}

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

// One member of the document: how it is written, and whether two states give it the same text.
struct Member {
    const char* name;
    bool (*same)(const MapState&, const MapState&);
    QString (*write)(const MapState&, model::LatLon near);
};

template <auto field>
bool same(const MapState& a, const MapState& b) {
    return a.*field == b.*field;
}

const Member kMembers[] = {
    {"helpers", same<&MapState::helpers>,
     [](const MapState& s, model::LatLon near) { return json::arrayOf(nearest(s.helpers, near), helper); }},
    {"requests", same<&MapState::requests>,
     [](const MapState& s, model::LatLon near) { return json::arrayOf(nearest(s.requests, near), request); }},
    {"pois", same<&MapState::pois>,
     [](const MapState& s, model::LatLon near) { return json::arrayOf(nearest(s.pois, near), poi); }},
    {"me", same<&MapState::me>,
     [](const MapState& s, model::LatLon) { return json::optional(placedOrNone(s.me), point); }},
    {"target", same<&MapState::target>,
     [](const MapState& s, model::LatLon) { return json::optional(placedOrNone(s.target), point); }},
    {"track", same<&MapState::track>,
     // Thinned first: a way of many points is read only where it is drawn.
     [](const MapState& s, model::LatLon) { return trackArray(placedOnly(drawnTrack(s.track))); }},
    {"focus", same<&MapState::focus>,
     [](const MapState& s, model::LatLon) { return json::optional(placedOrNone(s.focus), point); }},
    {"focusKey", same<&MapState::focusKey>, [](const MapState& s, model::LatLon) { return json::integer(s.focusKey); }},
};

}  // namespace

// NaN fails both comparisons.
bool onEarth(double lat, double lon) { return std::abs(lat) <= 90 && std::abs(lon) <= 180; }

QString ll(double lat, double lon) {
    QString out;
    appendPoint(out, lat, lon);
    return out;
}

QString stateDocument(const MapState& state, model::LatLon near) {
    QList<json::Member> members;
    for (const Member& member : kMembers)
        members.append({QString::fromLatin1(member.name), member.write(state, near)});
    return json::object(members);
}

std::optional<QString> stateChanges(const MapState& before, const MapState& now, model::LatLon near) {
    QList<json::Member> members;
    for (const Member& member : kMembers) {
        if (!member.same(before, now))
            members.append({QString::fromLatin1(member.name), member.write(now, near)});
    }
    return members.isEmpty() ? std::nullopt : std::optional(json::object(members));
}

// Found from both ends: a way that grew keeps its start and, before its new points, its newest points
// that were drawn. A change of more than half the points is sent whole.
std::optional<QList<json::Member>> trackChange(const QList<model::LatLon>& before, const QList<model::LatLon>& now) {
    const QList<model::LatLon> was = placedOnly(before);
    const QList<model::LatLon> is = placedOnly(now);
    if (was.isEmpty() || now.size() >= kTrackDrawnPoints)
        return std::nullopt;
    const qsizetype last = is.lastIndexOf(was.last());  // where the points drawn before end now
    if (last < 0)
        return std::nullopt;
    qsizetype kept = 0;  // of `was`'s newest points, before the new ones
    while (kept < was.size() && kept <= last && was[was.size() - 1 - kept] == is[last - kept])
        ++kept;
    qsizetype first = 0;  // of its oldest points
    while (first < was.size() - kept && first <= last - kept && was[first] == is[first])
        ++first;
    const qsizetype dropped = was.size() - kept - first;
    const QList<model::LatLon> between = is.sliced(first, last + 1 - kept - first);
    const QList<model::LatLon> added = is.sliced(last + 1);
    if (dropped == 0 && between.isEmpty() && added.isEmpty())
        return std::nullopt;
    if (between.size() + added.size() > is.size() / 2)
        return std::nullopt;
    return QList<json::Member>{{"at", json::integer(first)},
                               {"remove", json::integer(dropped)},
                               {"between", trackArray(between)},
                               {"track", trackArray(added)}};
}

}  // namespace velmora::ui::components
