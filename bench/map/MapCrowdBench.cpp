// What a crowd costs the map: a home map handed 60 000 helpers and 60 000 requests around it, the
// web engine's renderer's memory beside the same map empty; and a way of 100 000 points growing by
// one point at a time, the main thread's time for each point, and for the points that thin its drawn
// points again, beside what each point cost before (the whole way downloaded and decoded again, and
// written whole into the page).
//   velmora_map_crowd_bench [--markers N] [--points N] [--steps N] [--thinnings N]
// under a display: cmake --build --preset default --target bench_map_crowd
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "MapBenchWindow.h"
#include "ProcessFigures.h"
#include "model/Codec.h"
#include "model/RequestMedia.h"
#include "support/Options.h"
#include "ui/QmlSetup.h"
#include "ui/components/CompactJson.h"
#include "ui/components/DrawnTrack.h"
#include "ui/components/MapHolder.h"
#include "ui/components/MapState.h"

using namespace velmora::bench;
using velmora::model::LatLon;
using velmora::ui::components::MapHolder;
using velmora::ui::components::MapState;

namespace {

const char* const kScene = R"(
    MapView {
        objectName: "map"
        anchors.fill: parent
        centerLat: 55.7522
        centerLon: 37.6156
        zoom: 13
    }
)";

constexpr int kDrawnWithinMs = 60000;
constexpr LatLon kCenter{55.7522, 37.6156};

// Spread over about 40 km around the centre, as a hostile service could place them.
LatLon scattered(int i) {
    return {kCenter.lat + ((i * 7919) % 4001 - 2000) * 1e-4, kCenter.lon + ((i * 104729) % 4001 - 2000) * 1e-4};
}

MapState crowd(int markers) {
    MapState state;
    for (int i = 0; i < markers; ++i) {
        const LatLon p = scattered(i);
        state.helpers.append({p.lat, p.lon, QStringLiteral("helper")});
        state.requests.append({.id = i, .lat = p.lat, .lon = -p.lon + 2 * kCenter.lon});
    }
    return state;
}

// The web engine's processes: the renderer, forked by the engine's zygote, keeps the zygote's name.
double rendererMiB() {
    double mib = 0;
    for (const ProcessMemory& process : treeMemory(QCoreApplication::applicationPid()))
        mib += process.depth > 0 ? process.mib : 0;
    return mib;
}

// The renderer's memory once the tree settled with this state shown.
double shownMiB(QObject& map, const MapState& state) {
    map.setProperty("mapState", QVariant::fromValue(state));
    settledMiB(QCoreApplication::applicationPid());
    return rendererMiB();
}

double elapsedMs(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// What one more point cost before: the way downloaded and decoded again, then written whole.
double wholeWayMs(const QByteArray& answer) {
    QElapsedTimer timer;
    timer.start();
    const auto points = velmora::model::decode<QList<velmora::model::TrackPoint>>(answer);
    const QString written = velmora::ui::components::json::arrayOf(
        points, [](const auto& p) { return velmora::ui::components::ll(p.lat, p.lon); });
    return written.isEmpty() ? 0 : elapsedMs(timer);
}

using velmora::ui::components::DrawnTrack;

// The main thread's time from a new point to the page's call made, as the requester's view hands it.
double nextPointMs(QObject& map, DrawnTrack& way, LatLon point) {
    QElapsedTimer timer;
    timer.start();
    way.append(point);
    MapState state;
    state.track = way.drawn();
    map.setProperty("mapState", QVariant::fromValue(state));
    const double ms = elapsedMs(timer);
    runFor(50);
    return ms;
}

DrawnTrack scatteredWay(int points) {
    QList<LatLon> whole;
    for (int i = 0; i < points; ++i)
        whole.append(scattered(i));
    return DrawnTrack(std::move(whole));
}

struct PointTimes {
    std::vector<double> each;      // of the points one after another
    std::vector<double> thinning;  // of the points that thin the drawn way again
};

// The page is handed the way grown up to the point before its next thinning, untimed, and left to
// draw it as it would between two points of a helper on the way.
void growToNextThinning(QObject& map, DrawnTrack& way) {
    using velmora::ui::components::kTrackNewestPoints;
    using velmora::ui::components::kTrackThinnedEvery;
    while ((way.way().size() + 1 - kTrackNewestPoints) % kTrackThinnedEvery != 0)
        way.append(scattered(way.way().size()));
    MapState state;
    state.track = way.drawn();
    map.setProperty("mapState", QVariant::fromValue(state));
    runFor(1000);
}

// Each of `steps` new points, then `thinnings` points at which the drawn way is thinned again (once
// in `kTrackThinnedEvery` points) and the page is sent the points that changed.
PointTimes pointMs(QObject& map, int points, int steps, int thinnings) {
    DrawnTrack way = scatteredWay(points);
    MapState state;
    state.track = way.drawn();
    map.setProperty("mapState", QVariant::fromValue(state));
    PointTimes times;
    for (int step = 0; step < steps; ++step)
        times.each.push_back(nextPointMs(map, way, scattered(way.way().size())));
    for (int thinning = 0; thinning < thinnings; ++thinning) {
        growToNextThinning(map, way);
        times.thinning.push_back(nextPointMs(map, way, scattered(way.way().size())));
    }
    return times;
}

QByteArray trackAnswer(int points) {
    QList<velmora::model::TrackPoint> track;
    for (int i = 0; i < points; ++i)
        track.append({scattered(i).lat, scattered(i).lon, QStringLiteral("2026-12-17T10:00:00Z")});
    return velmora::model::encode(track);
}

}  // namespace

int main(int argc, char** argv) {
    prepareMapProcess();
    QGuiApplication app(argc, argv);
    const int markers = optionOr(argc, argv, "--markers", 60000);
    const int points = optionOr(argc, argv, "--points", 100000);
    const int steps = optionOr(argc, argv, "--steps", 20);
    const int thinnings = optionOr(argc, argv, "--thinnings", 5);

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window = openScene(engine, kScene);
    QObject* map = window ? window->findChild<QObject*>(QStringLiteral("map")) : nullptr;
    const MapHolder* holder = map ? map->findChild<MapHolder*>() : nullptr;
    if (!holder)
        return 1;
    map->setProperty("mapState", QVariant::fromValue(MapState{}));
    QElapsedTimer waited;
    waited.start();
    while (!holder->drawn() && waited.elapsed() < kDrawnWithinMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!holder->drawn()) {
        std::fprintf(stderr, "the map was not drawn within %d ms\n", kDrawnWithinMs);
        return 1;
    }

    const double emptyMiB = shownMiB(*map, MapState{});
    const double crowdMiB = shownMiB(*map, crowd(markers));
    std::printf("web engine's processes with %d helpers and %d requests: %.1f MiB, empty %.1f MiB (%.2f)\n", markers,
                markers, crowdMiB, emptyMiB, crowdMiB / emptyMiB);

    const PointTimes times = pointMs(*map, points, steps, thinnings);
    const double worst = *std::max_element(times.each.begin(), times.each.end());
    const double worstThinning = *std::max_element(times.thinning.begin(), times.thinning.end());
    const QByteArray answer = trackAnswer(points);
    const double before = wholeWayMs(answer);
    std::printf(
        "a way of %d points (%.1f MB as answered), one more point: worst %.2f ms, median %.2f ms of %d; "
        "one that thins the drawn way again: worst %.2f ms, median %.2f ms of %d; downloaded, decoded and "
        "written whole as before %.1f ms (%.3f)\n",
        points, answer.size() / 1e6, worst, median(times.each), steps, worstThinning, median(times.thinning), thinnings,
        before, std::max(worst, worstThinning) / before);
    return 0;
}
