/*
 * Checks what LocationService gives its callers and its stream's sink, mostly with a position
 * source and a clock the tests control. The fixture's factory hands every service a fake source,
 * through which a test sends fixes and errors by hand, while the sink records each streamed point
 * and its interval. Age of a fix and pacing of the stream follow the fake clock, which moves only
 * when a test moves it. The fake source's fixes are taken in a later event-loop turn, so tests run
 * the loop between sending one and checking its effect. The last test uses Qt's NMEA plugin
 * instead.
 */
#include "platform/LocationService.h"

#include "support/EventLoop.h"
#include "support/FakeClock.h"
#include "support/FakePositionSource.h"
#include "support/RunTask.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// The stamp put on most fixes. It stands apart from the fake clock, so moving that clock on does
// not change it.
const QDateTime kNow(QDate(2026, 12, 15), QTime(7, 0), Qt::UTC);

class LocationServiceTest : public ::testing::Test {
protected:
    LocationServiceTest() { location = makeLocation(100); }

    // When the result is assigned to location, the new service is complete before the old one is
    // destroyed, so source already points at the new fake by then.
    std::unique_ptr<LocationService> makeLocation(int fixLimitMs) {
        LocationOptions options;
        options.makeSource = [this](QObject* parent) {
            ++sourcesMade;
            source = new test::FakePositionSource(parent);
            return source.data();
        };
        options.monotonicMs = [this] { return clock.now(); };
        options.sleep = clock.sleep();
        options.fixLimitMs = fixLimitMs;
        auto made = std::make_unique<LocationService>(std::move(options));
        made->setSink([this](model::LatLon point, qint32 intervalSec) -> QCoro::Task<> {
            streamed << point;
            intervals << intervalSec;
            co_return;
        });
        made->allowed();  // makes the source
        return made;
    }

    // What a caller of position() got; empty while it waits.
    using Answer = std::optional<std::optional<model::LatLon>>;
    // A QCoro task runs at once up to its first real wait, so the request has been made when this
    // returns and a test may send a fix on its next line. The outer optional is filled only by an
    // answer; an empty inner one means the answer was "no position".
    QCoro::Task<> ask(Answer* answer) { *answer = co_await location->position(); }

    // The fake clock moved on to `seconds` since the start.
    void at(qint64 seconds) { clock.advance(int(seconds * 1000 - clock.now())); }

    // A fix at the fake clock's `seconds`, and the event-loop turn that takes it.
    void fixAt(qint64 seconds, double lat) {
        // The clock moves first, so that the fix counts as having come in at this second and a
        // send already due goes out without it.
        at(seconds);
        // Fixes sent this way all carry the same stamp. That is enough for a later one to replace
        // an earlier one, since only an older stamp is refused.
        source->sendFix(lat, 37.6, kNow);
        test::runQueued();
    }

    int requests() const { return source ? source->updateRequests : 0; }

    test::FakeClock clock;  // before the service, whose pacing sleeps on it
    std::unique_ptr<LocationService> location;
    QPointer<test::FakePositionSource> source;
    int sourcesMade = 0;
    QList<model::LatLon> streamed;
    QList<qint32> intervals;
};

// A device standing still reports its last fix, stamped when it was made, maybe long ago: what counts is
// when it came in.
TEST_F(LocationServiceTest, AFixServesAsCachedForTwoMinutesAfterItCameInWhateverItsStamp) {
    struct Case {
        int stampAgeSec;
        int cameInAgoSec;
        bool cached;
    };
    // The edge lies at 120 s after arrival: a fix stamped ten minutes back still serves 119 s
    // after it came in, while one with a current stamp no longer does at 120 s.
    for (const Case c :
         {Case{0, 0, true}, Case{600, 0, true}, Case{600, 119, true}, Case{0, 120, false}, Case{0, 600, false}}) {
        // A new service per case, or the fix of the case before could answer the first request.
        location = makeLocation(100);
        Answer first;
        auto asked = ask(&first);
        source->sendFix(55.75, 37.62, kNow.addSecs(-c.stampAgeSec));
        ASSERT_TRUE(test::runUntil([&] { return first.has_value(); }));
        clock.advance(c.cameInAgoSec * 1000);
        const int requestsBefore = requests();
        const auto position = test::runTask(location->position());
        if (c.cached) {
            EXPECT_EQ(position, (model::LatLon{55.75, 37.62})) << c.stampAgeSec << " " << c.cameInAgoSec;
            EXPECT_EQ(requests(), requestsBefore) << c.stampAgeSec << " " << c.cameInAgoSec;
        } else {
            EXPECT_EQ(position, std::nullopt) << "no fix came within the limit, " << c.cameInAgoSec;
            EXPECT_EQ(requests(), requestsBefore + 1) << c.cameInAgoSec;
        }
    }
}

TEST_F(LocationServiceTest, OneSourceServesEveryRequestAndStreamForAsLongAsTheServiceLives) {
    Answer first;
    auto a = ask(&first);
    source->sendFix(55.75, 37.62);
    ASSERT_TRUE(test::runUntil([&] { return first.has_value(); }));
    location->startStream(60);
    location->stopStream();
    // The first fix came in at 0 s, so at 180 s it is past its two minutes and the second request
    // has to reach the source. The stream's start and stop in between add nothing to the count of
    // requests.
    at(180);
    Answer second;
    auto b = ask(&second);
    EXPECT_EQ(requests(), 2) << "the same source asked again";
    source->sendFix(59.93, 30.31);
    ASSERT_TRUE(test::runUntil([&] { return second.has_value(); }));
    EXPECT_EQ(*second, (model::LatLon{59.93, 30.31}));
    location->startStream(60);
    EXPECT_TRUE(source->updating);
    EXPECT_EQ(sourcesMade, 1);
}

TEST_F(LocationServiceTest, CallersWaitingTogetherShareOneFix) {
    location->allowed();
    Answer first;
    Answer second;
    auto a = ask(&first);
    auto b = ask(&second);
    EXPECT_EQ(source->updateRequests, 1) << "one request for both";
    source->sendFix(59.93, 30.31);
    ASSERT_TRUE(test::runUntil([&] { return first && second; }));
    EXPECT_EQ(*first, (model::LatLon{59.93, 30.31}));
    EXPECT_EQ(*second, (model::LatLon{59.93, 30.31}));
}

TEST_F(LocationServiceTest, AFailureAnswersEveryWaiterWithNothing) {
    struct Case {
        QGeoPositionInfoSource::Error error;
        bool stillAllowed;
    };
    // One service goes through all three cases. The last expects allowed() to be true although the
    // case before ended with false, so a refusal does not stick once a later request fails for
    // another reason.
    for (const Case c :
         {Case{QGeoPositionInfoSource::AccessError, false}, Case{QGeoPositionInfoSource::ClosedError, false},
          Case{QGeoPositionInfoSource::UnknownSourceError, true}}) {
        location->allowed();
        Answer first;
        Answer second;
        auto a = ask(&first);
        auto b = ask(&second);
        source->sendError(c.error);
        ASSERT_TRUE(test::runUntil([&] { return first && second; }));
        EXPECT_EQ(*first, std::nullopt);
        EXPECT_EQ(*second, std::nullopt);
        EXPECT_EQ(location->allowed(), c.stillAllowed);
    }
    // A refusal is not remembered: the next caller asks the source again, which may now answer.
    const int asked = requests();
    Answer again;
    auto c = ask(&again);
    EXPECT_EQ(requests(), asked + 1);
    source->sendFix(59.93, 30.31);
    ASSERT_TRUE(test::runUntil([&] { return again.has_value(); }));
    EXPECT_EQ(*again, (model::LatLon{59.93, 30.31}));
    EXPECT_TRUE(location->allowed());
}

TEST_F(LocationServiceTest, AnErrorReportedWhileAskedAnswersNothingAtOnce) {
    for (const auto error : {QGeoPositionInfoSource::AccessError, QGeoPositionInfoSource::ClosedError,
                             QGeoPositionInfoSource::UnknownSourceError}) {
        // A limit of a minute makes sure that an answer found here cannot come from the limit
        // running out.
        location = makeLocation(60000);
        source->errorWhenAsked = error;
        auto asked = location->position();
        // No event-loop turn has passed since the call: the error arrives while position() is
        // still asking the source, before it waits, and must not be missed.
        ASSERT_TRUE(asked.isReady()) << "answered without waiting out the limit, error " << error;
        EXPECT_EQ(test::runTask(std::move(asked)), std::nullopt);
    }
}

TEST_F(LocationServiceTest, ALaterCallerKeepsItsOwnLimitWhenTheFirstOneRunsOut) {
    location = makeLocation(60000);
    Answer first;
    Answer second;
    auto a = ask(&first);
    auto b = ask(&second);
    EXPECT_EQ(source->updateRequests, 1) << "one request for both";
    // The source gives up the request the first caller made, at that caller's limit.
    source->sendError(QGeoPositionInfoSource::UpdateTimeoutError);
    ASSERT_TRUE(test::runUntil([&] { return first.has_value(); }));
    EXPECT_EQ(*first, std::nullopt);
    // This looks at the outer optional: the second caller has had no answer at all, which differs
    // from an answer of "no position".
    EXPECT_FALSE(second) << "the later caller still has the rest of its limit";
    EXPECT_EQ(requests(), 2) << "asked again for the rest of the later caller's limit";
    source->sendFix(59.93, 30.31);
    ASSERT_TRUE(test::runUntil([&] { return second.has_value(); }));
    EXPECT_EQ(*second, (model::LatLon{59.93, 30.31}));
}

// A caller may outlive the service (a screen that asked, closing with the window): it hears nothing more
// from the service, and nothing of the service is touched once its limit would have run out.
TEST_F(LocationServiceTest, ACallerWaitingWhenTheServiceGoesIsAnsweredWithNothingThen) {
    Answer waiting;
    auto task = ask(&waiting);
    location.reset();
    // Nothing runs the event loop between the reset and this check, so the waiting caller must be
    // answered from within the service's destruction.
    ASSERT_TRUE(waiting.has_value()) << "answered as the service went, not at its limit";
    EXPECT_EQ(*waiting, std::nullopt);
    // Runs past the 100 ms limit the fixture gave the service, where a leftover timer would fire
    // on an object that is gone.
    test::runPastTimers(100);
}

TEST_F(LocationServiceTest, NoSourceMeansNotAllowedAndNoPosition) {
    LocationOptions options;
    options.makeSource = [](QObject*) -> QGeoPositionInfoSource* { return nullptr; };
    LocationService none(std::move(options));
    EXPECT_FALSE(none.allowed());
    EXPECT_EQ(test::runTask(none.position()), std::nullopt);
    // Passes by not crashing: with no source there is nothing to start.
    none.startStream(60);
}

// A helper who moves just after a send is seen there when the interval ends, and one who stands still
// is still seen once an interval, as the presence promises.
TEST_F(LocationServiceTest, StreamingSendsTheFirstFixAtOnceThenTheNewestOneEachTimeTheIntervalRunsOut) {
    location->startStream(60);
    EXPECT_TRUE(source->updating);
    struct Step {
        qint64 atSec;
        std::optional<double> fixLat;
        QList<double> streamedLats;  // by then
    };
    const QList<Step> steps{
        {0, 1.0, {1.0}},                       // the first fix, at once
        {12, 2.0, {1.0}},                      // kept
        {14, 3.0, {1.0}},                      // kept in its place: the newest
        {60, std::nullopt, {1.0, 3.0}},        // the interval ran out
        {120, std::nullopt, {1.0, 3.0, 3.0}},  // standing still
        {130, 4.0, {1.0, 3.0, 3.0}},
        {179, std::nullopt, {1.0, 3.0, 3.0}},
        {180, std::nullopt, {1.0, 3.0, 3.0, 4.0}},
    };
    // Each list holds everything sent so far, so a send too many shows up at its own step. Fix 4.0
    // comes in 10 s after the send at 120 s, is still held back at 179 s and goes out at 180 s.
    for (const Step& step : steps) {
        // A step without a fix runs no event loop: moving the clock is enough to wake the pacing
        // and bring the kept fix to the sink.
        if (step.fixLat)
            fixAt(step.atSec, *step.fixLat);
        else
            at(step.atSec);
        QList<model::LatLon> expected;
        for (const double lat : step.streamedLats)
            expected << model::LatLon{lat, 37.6};
        EXPECT_EQ(streamed, expected) << "at " << step.atSec << " s";
    }
    EXPECT_EQ(intervals, (QList<qint32>{60, 60, 60, 60}));
}

TEST_F(LocationServiceTest, OnlyTheLastFixOfABatchCounts) {
    location->startStream(60);
    Answer waiting;
    auto task = ask(&waiting);
    // Both fixes are sent before the event loop turns, so the service takes them together: the
    // waiting caller and the stream get 2.0, and 1.0 reaches neither.
    source->sendFix(1.0, 37.6, kNow.addSecs(-600));
    source->sendFix(2.0, 37.6, kNow.addSecs(-600));
    ASSERT_TRUE(test::runUntil([&] { return waiting.has_value(); }));
    EXPECT_EQ(*waiting, (model::LatLon{2.0, 37.6}));
    EXPECT_EQ(streamed, (QList<model::LatLon>{{2.0, 37.6}}));
}

TEST_F(LocationServiceTest, RestartingTheStreamSendsTheNextFixAtOnceAndStoppingEndsIt) {
    location->startStream(300);
    fixAt(0, 1.0);
    // Starting again drops the running interval: fix 2.0 goes out at 10 s, although the 300 s
    // since the first send are far from over.
    location->startStream(300);
    fixAt(10, 2.0);
    location->stopStream();
    EXPECT_FALSE(source->updating);
    // At 1000 s an interval of either stream would have run out long ago, so a pacing left running
    // would show here.
    fixAt(1000, 3.0);
    EXPECT_EQ(streamed, (QList<model::LatLon>{{1.0, 37.6}, {2.0, 37.6}}))
        << "nothing after the stop, not even by the interval";
}

TEST_F(LocationServiceTest, AFixOlderThanOneAlreadyHadIsNeitherStreamedNorAnswered) {
    location->startStream(60);
    fixAt(0, 1.0);
    at(30);
    // Stamped five seconds before the fix already held, so it is dropped although it came in
    // later. The request is then answered from the held fix, and the interval's end sends that one
    // again.
    source->sendFix(2.0, 37.6, kNow.addSecs(-5));
    test::runQueued();
    EXPECT_EQ(test::runTask(location->position()), (model::LatLon{1.0, 37.6}));
    at(60);
    EXPECT_EQ(streamed, (QList<model::LatLon>{{1.0, 37.6}, {1.0, 37.6}}));
}

TEST_F(LocationServiceTest, ANonPositiveIntervalStreamsNothing) {
    location->startStream(0);
    // A zero interval leaves the source off as well, instead of starting updates that nobody would
    // get.
    EXPECT_FALSE(source->updating);
    fixAt(0, 1.0);
    EXPECT_TRUE(streamed.isEmpty());
}

// The NMEA plugin over a recorded file stands in for a GPS receiver.
TEST(LocationServiceNmea, AFixComesFromARealPositionPlugin) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("track.nmea"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // NMEA writes degrees and minutes together: 5545.0000 is 55 degrees 45 minutes, or 55.75, and
    // 03737.0000 is 37 degrees 37 minutes, or 37 + 37/60 = 37.6167, as expected below.
    file.write("$GPRMC,070000.00,A,5545.0000,N,03737.0000,E,0.0,0.0,151226,,,A*5B\r\n");
    file.close();

    LocationOptions options;
    options.makeSource = [path](QObject* parent) {
        return QGeoPositionInfoSource::createSource(
            QStringLiteral("nmea"), {{QStringLiteral("nmea.source"), QUrl::fromLocalFile(path).toString()}}, parent);
    };
    options.fixLimitMs = 5000;
    LocationService location(std::move(options));
    // Without the plugin createSource returns null, and the test stops here rather than at a
    // missing position.
    ASSERT_TRUE(location.allowed());
    const auto position = test::runTask(location.position());
    ASSERT_TRUE(position);
    EXPECT_NEAR(position->lat, 55.75, 1e-9);
    EXPECT_NEAR(position->lon, 37.6166666667, 1e-9);
}

}  // namespace
}  // namespace velmora::platform
