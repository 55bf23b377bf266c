// Entering map screens one after another in one window, as the host shows them (the screen before
// destroyed), alternating the home map and a request's map: the delay from the navigation to the
// map's first drawn state for the first entry and for the 2nd to 10th, and the memory of the whole
// process tree (the web engine's processes count, shared pages once) after 10 entries and after 20, 80
// and 160, each read once it has settled.
//   velmora_map_surface_bench [--visits N]
// under a display: cmake --build --preset default --target bench_map_surface
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "MapBenchWindow.h"
#include "ProcessFigures.h"
#include "support/Options.h"
#include "ui/QmlSetup.h"
#include "ui/components/MapHolder.h"
#include "ui/components/MapState.h"

using namespace velmora::bench;
using velmora::model::LatLon;
using velmora::model::MapPoint;
using velmora::model::MapRequest;
using velmora::ui::components::MapHolder;
using velmora::ui::components::MapState;

namespace {

const char* const kScene = R"(
    property int entry: 0

    Component {
        id: home
        MapView {
            centerLat: 55.7522
            centerLon: 37.6156
            zoom: 13
        }
    }
    Component {
        id: request
        MapView {
            centerLat: 55.7600
            centerLon: 37.6400
            zoom: 14
        }
    }
    Loader {
        objectName: "host"
        anchors.fill: parent
        sourceComponent: entry % 2 === 0 ? home : request
    }
)";

constexpr int kDrawnWithinMs = 60000;

LatLon at(double lat, double lon) { return LatLon{lat, lon}; }

MapPoint helperAt(double lat, double lon) {
    MapPoint helper;
    helper.lat = lat;
    helper.lon = lon;
    return helper;
}

// The markers of each screen as its model hands them over: the home map's requests and helpers
// around the driver, the request's meeting point, its helper and the helper's track.
MapState screenState(int entry) {
    MapState state;
    if (entry % 2 == 0) {
        for (const auto& [id, point] : {std::pair{1, at(55.7545, 37.6230)}, std::pair{2, at(55.7440, 37.6010)}}) {
            MapRequest request;
            request.id = id;
            request.lat = point.lat;
            request.lon = point.lon;
            state.requests.append(request);
        }
        state.helpers = {helperAt(55.7558, 37.6173), helperAt(55.7490, 37.6120)};
        state.me = at(55.7522, 37.6156);
    } else {
        state.target = at(55.7600, 37.6400);
        state.helpers = {helperAt(55.7630, 37.6350)};
        state.track = {at(55.7700, 37.6200), at(55.7660, 37.6290), at(55.7630, 37.6350)};
    }
    return state;
}

// Milliseconds from the navigation to the new screen's map drawn; none when it was not drawn in time.
// The screen's holder joins `holders`, which tells at the end whether the screens left were destroyed.
std::optional<double> enter(QQuickWindow& window, int entry, std::vector<QPointer<const MapHolder>>& holders) {
    QElapsedTimer timer;
    timer.start();
    window.setProperty("entry", entry);
    // The screen before may still wait for its deletion: the map is the one the host shows.
    auto* map = window.findChild<QObject*>(QStringLiteral("host"))->property("item").value<QObject*>();
    const auto* holder = map ? map->findChild<MapHolder*>() : nullptr;
    if (!holder)
        return std::nullopt;
    holders.emplace_back(holder);
    map->setProperty("mapState", QVariant::fromValue(screenState(entry)));
    while (timer.elapsed() < kDrawnWithinMs) {
        if (holder->drawn())
            return double(timer.nsecsElapsed()) / 1e6;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return std::nullopt;
}

// Memory is read from a warmed state: the first entries still fill the engine's caches and the page's
// heaps, so a figure against the first entry alone showed warm-up and noise, not growth. The entries
// after it both screens have been shown several times.
constexpr int kWarmEntries = 10;
// A ratio to the first entry rewards a slow first entry; the later ones are also held to this.
constexpr int kLaterEntryGoalMs = 1000;

// Growth since the warmed state, whole and per entry, so that runs of different lengths compare.
void printGrowth(double warmMiB, int entries, double mib) {
    const int since = entries - kWarmEntries;
    std::printf(
        "process tree after %d entries %.1f MiB, after %d %.1f MiB: %.3f, %+.1f KiB an entry (goal 1.05 and "
        "under 100 KiB an entry)\n",
        kWarmEntries, warmMiB, entries, mib, mib / warmMiB, (mib - warmMiB) * 1024 / since);
    std::fflush(stdout);
}

// Each process's share of the growth: the client's own heap against the web engine's renderer. The
// renderer is forked by the engine's zygote and keeps its name: it is the zygote one level further in.
void printSplit(const std::vector<ProcessMemory>& warm, const std::vector<ProcessMemory>& last, int visits) {
    for (const ProcessMemory& process : last) {
        const auto before =
            std::find_if(warm.begin(), warm.end(), [&](const ProcessMemory& p) { return p.pid == process.pid; });
        const double warmMiB = before == warm.end() ? 0 : before->mib;
        const QString name = QString(process.depth * 2, u' ') + process.name;
        std::printf("  %-40s %7.1f MiB when warmed, %7.1f after %d (%+.1f)\n", qPrintable(name), warmMiB, process.mib,
                    visits, process.mib - warmMiB);
    }
}

}  // namespace

int main(int argc, char** argv) {
    prepareMapProcess();
    QGuiApplication app(argc, argv);
    const int visits = std::max(kWarmEntries + 1, optionOr(argc, argv, "--visits", 160));

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window = openScene(engine, kScene);
    if (!window)
        return 1;

    std::vector<double> delays;
    std::vector<QPointer<const MapHolder>> holders;
    double warmMiB = 0;
    std::vector<ProcessMemory> warmSplit;
    for (int entry = 0; entry < visits; ++entry) {
        // The loader makes the first screen at once; the first entry is timed from its own start.
        const auto delay = enter(*window, entry == 0 ? 0 : entry, holders);
        if (!delay) {
            std::fprintf(stderr, "entry %d: the map was not drawn within %d ms\n", entry + 1, kDrawnWithinMs);
            return 1;
        }
        delays.push_back(*delay);
        const int entered = entry + 1;
        if (entered == kWarmEntries) {
            warmMiB = settledMiB(QCoreApplication::applicationPid());
            warmSplit = treeMemory(QCoreApplication::applicationPid());
        } else if (entered > kWarmEntries && entered < visits && (entered == 20 || entered == 80)) {
            printGrowth(warmMiB, entered, settledMiB(QCoreApplication::applicationPid()));
        }
    }
    const double lastMiB = settledMiB(QCoreApplication::applicationPid());
    const std::vector<ProcessMemory> lastSplit = treeMemory(QCoreApplication::applicationPid());

    const std::vector<double> later(delays.begin() + 1, delays.begin() + std::min<std::size_t>(10, delays.size()));
    const double laterMedian = median(later);
    std::printf(
        "entry to the first drawn map: first %.1f ms, 2nd to %zuth median %.1f ms (%.3f of the first; goal 0.2 and "
        "at most %d ms)\n",
        delays.front(), later.size() + 1, laterMedian, laterMedian / delays.front(), kLaterEntryGoalMs);
    printGrowth(warmMiB, visits, lastMiB);
    printSplit(warmSplit, lastSplit, visits);
    const auto alive =
        std::count_if(holders.begin(), holders.end(), [](const auto& holder) { return !holder.isNull(); });
    std::printf("map holders alive after %d entries: %td (the shown screen's one)\n", visits, alive);
    return 0;
}
