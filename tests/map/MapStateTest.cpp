#include "ui/components/CompactJson.h"
#include "ui/components/MapState.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

using namespace velmora::ui::components;
using namespace velmora::model;

namespace {

// Built field by field, so the tests do not depend on the records' member order.
MapPoint helper(double lat, double lon, const QString& kind) {
    MapPoint p;
    p.lat = lat;
    p.lon = lon;
    p.kind = kind;
    return p;
}

MapRequest request(qint64 id, double lat, double lon, std::optional<QString> title = std::nullopt) {
    MapRequest r;
    r.id = id;
    r.lat = lat;
    r.lon = lon;
    r.title = title;
    return r;
}

MapPoi poi(double lat, double lon, const QString& kind, std::optional<QString> title, bool highlighted) {
    MapPoi p;
    p.lat = lat;
    p.lon = lon;
    p.kind = kind;
    p.title = title;
    p.highlighted = highlighted;
    return p;
}

TEST(StateDocument, EmptyStateHasEveryMember) {
    EXPECT_EQ(stateDocument(MapState{}),
              R"({"helpers":[],"requests":[],"pois":[],"me":null,"target":null,"track":[],"focus":null,"focusKey":0})");
}

TEST(StateDocument, WritesEveryMemberInOrder) {
    MapState state;
    state.helpers = {helper(55.75, 37.61, "helper"), helper(0.0005, -1.5, "pro")};
    state.requests = {request(42, 55.7, 37.6, QString("Колесо")), request(-9007199254740993, 1, 2)};
    state.pois = {poi(55.8, 37.7, "fuel", QString("АЗС"), true), poi(1e-5, 14, "home", std::nullopt, false)};
    state.me = LatLon{55.7522, 37.6156};
    state.target = LatLon{-0.0, 0.0};
    state.track = {LatLon{1, 2}, LatLon{3, 4}};
    state.focus = LatLon{55.7, 37.6};
    state.focusKey = -3;
    EXPECT_EQ(
        stateDocument(state),
        R"({"helpers":[{"lat":55.75,"lon":37.61},{"lat":5.0E-4,"lon":-1.5}],)"
        R"("requests":[{"id":"42","lat":55.7,"lon":37.6},{"id":"-9007199254740993","lat":1.0,"lon":2.0}],)"
        R"("pois":[{"lat":55.8,"lon":37.7,"kind":"fuel","highlighted":true},)"
        R"({"lat":1.0E-5,"lon":14.0,"kind":"home","highlighted":false}],)"
        R"("me":{"lat":55.7522,"lon":37.6156},"target":{"lat":-0.0,"lon":0.0},)"
        R"("track":[{"lat":1.0,"lon":2.0},{"lat":3.0,"lon":4.0}],"focus":{"lat":55.7,"lon":37.6},"focusKey":-3})");
}

// One bad point costs only itself: the others are still written, a bad single point becomes null.
TEST(StateDocument, LeavesOutPointsOffTheEarth) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double lat;
        double lon;
    } bad[] = {{91, 37}, {-90.5, 37}, {1e308, 37}, {55, 180.5}, {55, -1e308}, {nan, 37}, {55, nan}, {inf, 37}};
    for (const auto& b : bad) {
        MapState state;
        state.helpers = {helper(b.lat, b.lon, "helper"), helper(90, 180, "helper")};
        state.requests = {request(1, b.lat, b.lon), request(2, -90, -180)};
        state.pois = {poi(b.lat, b.lon, "fuel", std::nullopt, false), poi(1, 2, "home", std::nullopt, true)};
        state.me = state.target = state.focus = LatLon{b.lat, b.lon};
        state.track = {LatLon{1, 2}, LatLon{b.lat, b.lon}, LatLon{3, 4}};
        EXPECT_EQ(stateDocument(state),
                  R"({"helpers":[{"lat":90.0,"lon":180.0}],"requests":[{"id":"2","lat":-90.0,"lon":-180.0}],)"
                  R"("pois":[{"lat":1.0,"lon":2.0,"kind":"home","highlighted":true}],"me":null,"target":null,)"
                  R"("track":[{"lat":1.0,"lon":2.0},{"lat":3.0,"lon":4.0}],"focus":null,"focusKey":0})")
            << b.lat << ", " << b.lon;
    }
}

TEST(StateDocument, ChangesWithTheFocusKeyAlone) {
    MapState state;
    state.focus = LatLon{1, 2};
    const QString before = stateDocument(state);
    state.focusKey = 1;
    EXPECT_NE(stateDocument(state), before);
}

// How many point objects a member of a document holds, and whether it holds this one.
qsizetype pointsIn(const QString& document) { return document.count(QStringLiteral("\"lat\"")); }

// A crowd of markers costs a bounded drawing: the nearest to where the map looks are drawn, the
// emphasised places first, in the order the screen gave them.
TEST(StateDocument, DrawsTheNearestMarkersOfEachKindUpToTheBound) {
    const LatLon near{55.75, 37.6};
    MapState state;
    for (int i = 0; i < 4 * kMarkersPerKind; ++i) {
        // Every fourth is near; the rest lie farther out, past the date line for some.
        const double away = i % 4 == 0 ? 0.001 * (i % 97) : 1 + i % 50;
        state.helpers.append(helper(near.lat + away, i % 8 == 1 ? -179.9 : near.lon, "helper"));
        state.requests.append(request(i, near.lat - away, near.lon));
        state.pois.append(poi(near.lat, near.lon + away, "fuel", std::nullopt, false));
    }
    state.pois.append(poi(10, 10, "home", std::nullopt, true));
    const QString document = stateDocument(state, near);
    const auto member = [&](const QString& name, const QString& next) {
        const qsizetype from = document.indexOf("\"" + name + "\":");
        return document.mid(from, document.indexOf("\"" + next + "\":") - from);
    };
    EXPECT_EQ(pointsIn(member("helpers", "requests")), kMarkersPerKind);
    EXPECT_EQ(pointsIn(member("requests", "pois")), kMarkersPerKind);
    EXPECT_EQ(pointsIn(member("pois", "me")), kMarkersPerKind);
    EXPECT_FALSE(member("helpers", "requests").contains("-179.9"));
    EXPECT_TRUE(member("requests", "pois").startsWith(R"("requests":[{"id":"0",)"));
    EXPECT_FALSE(member("requests", "pois").contains(R"("id":"1",)"));
    EXPECT_TRUE(member("pois", "me").contains(R"("kind":"home")"));

    state.helpers.resize(kMarkersPerKind);
    EXPECT_TRUE(stateDocument(state, near).contains("-179.9")) << "a map within the bound draws every marker";
}

LatLon wayPoint(int i) { return LatLon{55 + i * 1e-6, 37}; }

QList<LatLon> way(int points) {
    QList<LatLon> track;
    for (int i = 0; i < points; ++i)
        track.append(wayPoint(i));
    return track;
}

// The newest points are drawn as they came, the older ones thinned evenly from the way's start.
TEST(DrawnTrack, KeepsTheNewestPointsAndThinsTheRest) {
    const struct {
        int points;
        qsizetype drawn;
    } cases[] = {{0, 0},
                 {2, 2},
                 {kTrackDrawnPoints - 1, kTrackDrawnPoints - 1},
                 {kTrackDrawnPoints, kTrackNewestPoints + (kTrackDrawnPoints - kTrackNewestPoints) / 2},
                 {100000, kTrackNewestPoints + 774},
                 {230001, kTrackNewestPoints + 1 + 895}};
    for (const auto& c : cases) {
        const QList<LatLon> track = way(c.points);
        const QList<LatLon> drawn = drawnTrack(track);
        EXPECT_EQ(drawn.size(), c.drawn) << c.points;
        if (track.isEmpty())
            continue;
        const qsizetype newest = std::min<qsizetype>(track.size(), kTrackNewestPoints);
        EXPECT_EQ(drawn.first(), track.first()) << c.points;
        EXPECT_EQ(drawn.last(newest), track.last(newest)) << c.points;
    }
    MapState state;
    state.track = way(100000);
    EXPECT_EQ(pointsIn(stateDocument(state)), drawnTrack(state.track).size());
}

// Between two thinning steps a long way's next point only adds itself to what is drawn, so the page
// is sent that one point and not the whole drawn way.
TEST(DrawnTrack, ANewPointChangesWhatIsDrawnOnlyAtItsEnd) {
    for (const int start : {2400, 100000, 230001}) {
        QList<LatLon> track = way(start);
        QList<LatLon> drawn = drawnTrack(track);
        int thinnedAgain = 0;
        for (int i = start; i < start + 1000; ++i) {
            track.append(wayPoint(i));
            const QList<LatLon> next = drawnTrack(track);
            thinnedAgain += next != drawn + QList{wayPoint(i)};
            drawn = next;
        }
        EXPECT_LE(thinnedAgain, 1000 / kTrackThinnedEvery + 1) << start;
    }
}

QList<LatLon> pointsOf(const QJsonValue& written) {
    QList<LatLon> points;
    for (const QJsonValue& p : written.toArray())
        points.append(LatLon{p["lat"].toDouble(), p["lon"].toDouble()});
    return points;
}

// The drawn points as the page makes them of a change, by the rule "vlm.extend" follows.
QList<LatLon> changed(const QList<LatLon>& drawn, const QList<json::Member>& change) {
    const QJsonObject read = QJsonDocument::fromJson(json::object(change).toUtf8()).object();
    const int at = read["at"].toInt();
    return drawn.first(at) + pointsOf(read["between"]) + drawn.sliced(at + read["remove"].toInt()) +
           pointsOf(read["track"]);
}

// A way kept point by point draws what thinning the whole way draws, its newest point always; the
// page is sent each new point and, where the way is thinned again, the few points that changed.
TEST(DrawnTrack, GrowingPointByPointDrawsWhatTheWholeWayDraws) {
    const int appended = 2 * kTrackThinnedEvery + 1;
    // Past a way's first steps its thinned points' stride doubles seldom: 100 000 points on, not once
    // in these appends.
    const struct {
        int start;
        std::optional<qsizetype> mostSent;
    } cases[] = {{0, std::nullopt}, {kTrackDrawnPoints - 1, std::nullopt}, {100000, appended + 20}};
    for (const auto& [start, mostSent] : cases) {
        DrawnTrack track(way(start));
        qsizetype sent = 0;
        for (int i = start; i < start + appended; ++i) {
            const QList<LatLon> before = track.drawn();
            track.append(wayPoint(i));
            ASSERT_EQ(track.drawn(), drawnTrack(track.way())) << start << " + " << i - start;
            ASSERT_EQ(track.drawn().last(), wayPoint(i));
            ASSERT_LT(track.drawn().size(), kTrackDrawnPoints);
            const auto change = trackChange(before, track.drawn());
            if (!change) {
                sent += track.drawn().size();
                continue;
            }
            ASSERT_EQ(changed(before, *change), track.drawn()) << start << " + " << i - start;
            sent += pointsIn(json::object(*change));
        }
        EXPECT_EQ(track.way(), way(start + appended));
        if (mostSent) {
            EXPECT_LE(sent, *mostSent) << start;
        }
    }
}

// A drawn way that kept its start and its newest points is sent as what changed between them and
// after them; a new way, one of other points, or one too long to be drawn whole is sent whole.
TEST(TrackChange, IsWhatChangedBetweenTheEnds) {
    const LatLon off{91, 37};
    const auto written = [](int i) { return ll(wayPoint(i).lat, wayPoint(i).lon); };
    const auto change = [](int at, int remove, const QString& between, const QString& added) {
        return QStringLiteral(R"({"at":%1,"remove":%2,"between":[%3],"track":[%4]})")
            .arg(at)
            .arg(remove)
            .arg(between, added);
    };
    const struct {
        const char* what;
        QList<LatLon> before;
        QList<LatLon> now;
        std::optional<QString> sent;
    } cases[] = {
        {"one point", way(3), way(4), change(0, 0, "", written(3))},
        {"two points", way(4), way(6), change(0, 0, "", written(4) + "," + written(5))},
        {"a point between", way(4), QList{wayPoint(0), wayPoint(9), wayPoint(2), wayPoint(3), wayPoint(4)},
         change(1, 1, written(9), written(4))},
        {"a point off the earth", way(3) + QList{off}, way(4), change(0, 0, "", written(3))},
        {"the same way", way(3), way(3), std::nullopt},
        {"shortened", way(3), way(2), std::nullopt},
        {"more new points than kept", way(2), way(5), std::nullopt},
        {"a new way", {}, way(2), std::nullopt},
        {"too long to be drawn whole", way(kTrackDrawnPoints - 1), way(kTrackDrawnPoints), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto members = trackChange(c.before, c.now);
        EXPECT_EQ(members ? std::optional(json::object(*members)) : std::nullopt, c.sent) << c.what;
    }
}

TEST(StateChanges, WritesOnlyTheMembersThatDiffer) {
    MapState before;
    before.track = {LatLon{1, 2}, LatLon{3, 4}};
    before.requests = {request(1, 5, 6)};
    EXPECT_EQ(stateChanges(before, before), std::nullopt);
    MapState now = before;
    now.track.append(LatLon{5, 6});
    now.target = LatLon{7, 8};
    now.focusKey = 2;
    EXPECT_EQ(stateChanges(before, now),
              R"({"target":{"lat":7.0,"lon":8.0},"track":[{"lat":1.0,"lon":2.0},{"lat":3.0,"lon":4.0},)"
              R"({"lat":5.0,"lon":6.0}],"focusKey":2})");
    EXPECT_EQ(stateChanges(now, before), R"({"target":null,"track":[{"lat":1.0,"lon":2.0},{"lat":3.0,"lon":4.0}],)"
                                         R"("focusKey":0})");
}

TEST(PointObject, IsLatitudeThenLongitude) { EXPECT_EQ(ll(55.7522, 0.001), R"({"lat":55.7522,"lon":0.001})"); }

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
    const struct {
        QString text;
        QString written;
    } cases[] = {
        {"plain", R"("plain")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {QString(QChar(0)) + QChar(0x1f) + QChar(0x0b), R"("\u0000\u001f\u000b")"},
        {"/ ё \u2028 \x7f", "\"/ ё \u2028 \x7f\""},
        {"</script>", R"("</script>")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(json::string(c.text), c.written) << c.text.toStdString();
}

}  // namespace
