#include "platform/LocationService.h"

#include "platform/ScriptedGeoClue.h"
#include "support/EventLoop.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// The location service as the app makes it, over a GeoClue2 service that answers a client's calls in
// order, a little later each: what a desktop's daemon does. A one-off fix stops the client once it is
// in, and turning streaming on asks for a fix and then streams at once: the start follows that stop.
class LocationOverGeoClue : public ::testing::Test {
protected:
    LocationOverGeoClue() {
        LocationOptions options;
        options.monotonicMs = [this] { return clockMs; };
        options.fixLimitMs = test::kPatienceMs;
        location = std::make_unique<LocationService>(std::move(options));
        location->setSink([this](model::LatLon point, qint32) -> QCoro::Task<> {
            streamed << point;
            co_return;
        });
    }

    // The device moves, and the interval has passed since the last fix sent.
    void moveTo(double lat, double lon) {
        clockMs += 61000;
        geoclue.moveTo(lat, lon);
    }

    test::ScriptedGeoClue geoclue{QString::fromUtf8(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))};
    qint64 clockMs = 0;
    std::unique_ptr<LocationService> location;
    QList<model::LatLon> streamed;
};

TEST_F(LocationOverGeoClue, StreamingTurnedOnRightAfterAFixSendsTheStreamsFixes) {
    ASSERT_TRUE(geoclue.registered());
    geoclue.moveTo(55.75, 37.62);
    ASSERT_TRUE(location->allowed());
    EXPECT_EQ(test::runTask(location->position()), (model::LatLon{55.75, 37.62}));

    location->startStream(60);
    ASSERT_TRUE(test::runUntil([&] { return !streamed.isEmpty(); }));
    EXPECT_EQ(streamed.first(), (model::LatLon{55.75, 37.62}));
    ASSERT_TRUE(test::runUntil([&] { return geoclue.answered().size() == 3; }));
    EXPECT_EQ(geoclue.answered(), (QStringList{"Start", "Stop", "Start"})) << "the fix, then the stream";
    moveTo(59.93, 30.31);
    ASSERT_TRUE(test::runUntil([&] { return streamed.size() == 2; }));
    EXPECT_EQ(streamed.last(), (model::LatLon{59.93, 30.31}));

    // A fix asked for while streaming comes from the stream.
    EXPECT_EQ(test::runTask(location->position()), (model::LatLon{59.93, 30.31}));

    // Off and at once on again, as a quick change of the presence does.
    location->stopStream();
    location->startStream(60);
    ASSERT_TRUE(test::runUntil([&] { return geoclue.answered().size() == 5; }));
    EXPECT_EQ(geoclue.answered().sliced(3), (QStringList{"Stop", "Start"}));
    // The new stream's first fix is where the device stands; the move comes an interval after it.
    ASSERT_TRUE(test::runUntil([&] { return streamed.size() == 3; }));
    EXPECT_EQ(streamed.last(), (model::LatLon{59.93, 30.31}));
    moveTo(60.0, 30.0);
    ASSERT_TRUE(test::runUntil([&] { return streamed.size() == 4; }));
    EXPECT_EQ(streamed.last(), (model::LatLon{60.0, 30.0}));
    EXPECT_TRUE(location->streaming());

    location->stopStream();
    EXPECT_FALSE(location->streaming());
    ASSERT_TRUE(test::runUntil([&] { return !geoclue.active(); }));
}

// Off and at once on again: the stop is still on its way when the stream asks for a fix, and the
// location is read once the client runs again. A read sent before would be answered only after the stop,
// its fix of the same place coming in when the stream has already sent one, with the interval run out
// by then, and sent in place of a move GeoClue announces meanwhile.
TEST_F(LocationOverGeoClue, StreamingTurnedBackOnWhileItsStopIsOnItsWayReadsTheLocationOnceStarted) {
    ASSERT_TRUE(geoclue.registered());
    geoclue.moveTo(55.75, 37.62);
    location->startStream(60);
    ASSERT_TRUE(test::runUntil([&] { return !streamed.isEmpty(); }));
    const qsizetype before = geoclue.received().size();

    location->stopStream();
    location->startStream(60);
    const auto sinceRestart = [&] { return geoclue.received().sliced(before); };
    ASSERT_TRUE(test::runUntil([&] {
        const QStringList calls = sinceRestart();
        return calls.contains(QStringLiteral("Start")) && calls.last() == u"Location";
    }));
    EXPECT_EQ(sinceRestart(), (QStringList{"Stop", "Start", "Location"}));
    ASSERT_TRUE(test::runUntil([&] { return streamed.size() == 2; }));
    EXPECT_EQ(streamed.last(), (model::LatLon{55.75, 37.62}));
}

// GeoClue refuses the client's start, as when the user denies access: the request answers none without
// waiting out its limit and location is not allowed; the next request asks again, and once access is
// granted it is answered.
TEST_F(LocationOverGeoClue, ARefusedStartAnswersNoneAndTheNextRequestAsksAgain) {
    ASSERT_TRUE(geoclue.registered());
    geoclue.moveTo(55.75, 37.62);
    geoclue.refuseStarts(true);
    EXPECT_EQ(test::runTask(location->position()), std::nullopt);
    EXPECT_FALSE(location->allowed());
    geoclue.refuseStarts(false);
    EXPECT_EQ(test::runTask(location->position()), (model::LatLon{55.75, 37.62}));
    EXPECT_TRUE(location->allowed());
}

// The location service is gone while GeoClue is still to answer its client's start: the answer reaches
// nothing, and the client is stopped.
TEST_F(LocationOverGeoClue, AnAnswerAfterTheServiceIsGoneReachesNothing) {
    ASSERT_TRUE(geoclue.registered());
    geoclue.moveTo(55.75, 37.62);
    location->startStream(60);
    ASSERT_TRUE(test::runUntil([&] { return geoclue.received().contains(QStringLiteral("Start")); }));
    location.reset();
    ASSERT_TRUE(test::runUntil([&] { return geoclue.answered() == QStringList{"Start", "Stop"}; }));
    test::runPastTimers(200);  // the answers have come back to this process
    EXPECT_FALSE(geoclue.active());
}

}  // namespace
}  // namespace velmora::platform
