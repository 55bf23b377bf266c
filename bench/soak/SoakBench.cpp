// A long run of the stand-in and one client under a scripted load on loopback: load helpers move their
// presence and one of them posts numbered track points to the followed client's request, load drivers
// take a handful of requests through their lives, and the client (signed in as the first load driver)
// follows its events stream with the screens it has open: its request's view with the conversation,
// and the inbox. Prints the client's resident memory after warm-up and at the end, the track points
// received and drawn by the request's view against those posted and any out of order, the screens'
// failures, and the stand-in's answers and failures.
//
//   velmora_soak [--seconds S] [--users N]   (default 600 seconds, 50 load users)
#include "app/LargeBuffers.h"
#include "soak/ScriptedLoad.h"
#include "support/FakePlatform.h"
#include "support/Options.h"

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "standin/StandinProcess.h"
#include "ui/Session.h"
#include "ui/screens/helper/InboxScreenModel.h"
#include "ui/screens/requester/MyRequestScreenModel.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using velmora::bench::optionOr;
using velmora::bench::runFor;
using velmora::bench::ScriptedLoad;
using velmora::standin::testing::Json;
using velmora::standin::testing::ServiceClient;
using velmora::standin::testing::StandinProcess;

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// The track points of one request as the client's Repo announces them.
struct Arrivals {
    int received = 0;
    int outOfOrder = 0;
    int last = -1;

    void add(int number) {
        ++received;
        if (number <= last)
            ++outOfOrder;
        last = std::max(last, number);
    }
};

// The screens the client has open while its request is under way, given the repository as the shell
// gives it: the request's view (its way on the map, its conversation) and the inbox. Nobody taps, so
// they have no navigation.
struct OpenScreens {
    OpenScreens(velmora::data::Repo& repo, std::int64_t request) {
        view.setRequestId(request);
        view.setRepo(&repo);
        inbox.setRepo(&repo);
        QObject::connect(&view, &velmora::ui::screens::MyRequestScreenModel::changed, &view, [this] { drewWay(); });
    }

    // Each new last point of the way the view's map draws.
    void drewWay() {
        const QList<velmora::model::LatLon>& track = view.mapState().track;
        if (track.isEmpty())
            return;
        const int number = ScriptedLoad::numberOf(track.back().lon);
        if (number != drawn.last)
            drawn.add(number);
    }
    int failures() const { return view.failures() + inbox.failures() + (view.talk() ? view.talk()->failures() : 0); }

    velmora::ui::screens::MyRequestScreenModel view;
    velmora::ui::screens::InboxScreenModel inbox;
    Arrivals drawn;  // the way's last point as the view draws it
};

// Lets the points still on their way arrive: waits while they keep coming, at most half a minute, so a
// client that falls behind shows as late rather than as losing points.
void drain(const Arrivals& arrivals, int posted) {
    for (int second = 0; second < 30 && arrivals.received < posted; ++second) {
        const int before = arrivals.received;
        runFor(1000);
        if (arrivals.received == before)
            return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    velmora::app::returnLargeBuffersWhenFreed();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int seconds = optionOr(argc, argv, "--seconds", 600);
    const int users = optionOr(argc, argv, "--users", 50);
    QGuiApplication app(argc, argv);

    StandinProcess standin(StandinProcess::Settings{.flags = {"--load-users", std::to_string(users)}});
    ServiceClient driver(standin.baseUrl());
    driver.signIn("load-driver-1", standin.secret());
    const std::int64_t tracked = ScriptedLoad::chosenRequest(driver, standin.baseUrl(), standin.secret());

    QNetworkAccessManager network;
    velmora::test::FakePlatform platform;
    platform.token = QString::fromStdString(*driver.token());
    velmora::api::VelmoraApi api(
        QString::fromStdString(standin.baseUrl()), [&] { return platform.token; }, network);
    velmora::data::Repo repo(api, platform);
    Arrivals arrivals;
    QObject::connect(&repo, &velmora::data::Repo::eventReceived, &app, [&](const velmora::model::SseEventDto& event) {
        if (event.type == QLatin1String("track.point") && event.requestId == tracked && event.lon)
            arrivals.add(ScriptedLoad::numberOf(*event.lon));
    });
    velmora::ui::Session session(repo, QString::fromStdString(standin.baseUrl()));
    velmora::ui::Session::install(&session);
    auto started = repo.afterLogin();
    OpenScreens screens(repo, tracked);
    runFor(1000);  // the stream opens before the first point is posted

    const int warmUpMs = ScriptedLoad::warmUpMs(seconds);
    long warmKb = 0;
    {
        ScriptedLoad load(
            {.baseUrl = standin.baseUrl(), .secret = standin.secret(), .users = users, .trackedRequest = tracked});
        runFor(warmUpMs);
        warmKb = residentKb();
        // Points posted and not yet announced: a client that keeps up stays a few behind, one that
        // falls behind ever more.
        const int behindAtWarmUp = load.trackPointsPosted() - arrivals.received;
        const int drawnBehindAtWarmUp = load.trackPointsPosted() - 1 - screens.drawn.last;
        runFor(std::max(0, seconds * 1000 - warmUpMs));
        load.stop();
        const int atStop = arrivals.received;
        const int behindAtStop = load.trackPointsPosted() - atStop;
        const int drawnBehindAtStop = load.trackPointsPosted() - 1 - screens.drawn.last;
        drain(arrivals, load.trackPointsPosted());
        const long endKb = residentKb();
        std::printf("client memory   after warm-up %ld kB, at the end %ld kB, ratio %.3f\n", warmKb, endKb,
                    warmKb ? double(endKb) / double(warmKb) : 0.0);
        std::printf("track points    posted %d, received %d by the end of the load, %d in all, out of order %d\n",
                    load.trackPointsPosted(), atStop, arrivals.received, arrivals.outOfOrder);
        std::printf("behind by       %d points after warm-up, %d at the end of the load\n", behindAtWarmUp,
                    behindAtStop);
        std::printf(
            "request's view  drew the way to point %d of %d (a new end %d times, out of order %d); behind by %d "
            "points after warm-up, %d at the end of the load\n",
            screens.drawn.last + 1, load.trackPointsPosted(), screens.drawn.received, screens.drawn.outOfOrder,
            drawnBehindAtWarmUp, drawnBehindAtStop);
        std::printf("screens         failures shown %d\n", screens.failures());
        std::printf("stand-in        answers %ld, failures %ld, requests closed %d, still running %s\n", load.answers(),
                    load.failures(), load.requestsClosed(), standin.running() ? "yes" : "no");
        std::fflush(stdout);
        // A stand-in that stopped answering or points out of order fail the run; a slow client does not.
        return load.failures() == 0 && arrivals.outOfOrder == 0 && screens.drawn.outOfOrder == 0 && standin.running()
                   ? 0
                   : 1;
    }
}
