/*
 * Checks the main map screen against a fake service, a fake platform and a hand-driven clock.
 * Handing over the repository settles the location prompt and starts the first load of nearby
 * counts and markers; places load separately, once changes of layers or camera have been quiet for
 * 300 ms. Camera moves and zoom steps leave through the controller's functions, which the fixture
 * records. Network answers need the event loop, timers need clock.advance, so many tests use both
 * in turn.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrlQuery>

#include "model/Codec.h"
#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/ActiveRequest.h"
#include "support/EventLoop.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "support/RepoHarness.h"
#include "support/RunTask.h"
#include "ui/screens/map/MapDefaults.h"
#include "ui/screens/map/MapScreenModel.h"
#include "ui/screens/map/NearbyText.h"

using namespace velmora;
using model::LatLon;
using test::Answer;
using ui::screens::DEFAULT_CENTER;
using ui::screens::MapScreenModel;

namespace {

// The counts do not drive the lists: there is one helper and one request marker whatever the
// numbers, so an answer with zero counts still puts markers on the map.
QByteArray nearbyAnswer(qint32 waiting, qint32 helpers) {
    model::MapNearby nearby;
    nearby.waitingCount = waiting;
    nearby.helpersCount = helpers;
    nearby.helpers = {{55.75, 37.61, QStringLiteral("helper")}};
    nearby.requests = {{.id = 9, .lat = 55.76, .lon = 37.62}};
    return model::encode(nearby);
}

// The answer holds one place of the given kind, whichever kinds the request asked for.
QByteArray poisAnswer(const QString& kind) {
    return model::encode(QList<model::MapPoi>{{55.7, 37.6, kind, QStringLiteral("АЗС"), false}});
}

class MapScreenModelTest : public ::testing::Test, protected test::RepoHarness {
protected:
    // These are default answers. A test that routes the same path again replaces them for the
    // requests that follow.
    MapScreenModelTest() {
        service.route("GET", "/api/map/nearby", Answer::json(200, nearbyAnswer(3, 2)));
        service.route("GET", "/api/map/pois", Answer::json(200, poisAnswer(QStringLiteral("fuel"))));
    }

    // The order matters: setRepo comes last because it starts the first load and settles the
    // prompt, so the clock, the controller and the saved state must already be in place.
    std::unique_ptr<MapScreenModel> makeScreen(std::optional<QVariantMap> saved = std::nullopt) {
        auto screen = std::make_unique<MapScreenModel>();
        screen->setSleep(clock.sleep());
        // The functions capture the fixture, which outlives the screens as those are local to a
        // test.
        screen->controller()->setFunctions([this](double step) { zooms << step; },
                                           [this](const LatLon& p) { moves << p; });
        if (saved)
            screen->restoreState(*saved);
        screen->setRepo(&repo);
        return screen;
    }

    void knowPosition(LatLon p) {
        platform.positions = {p};
        test::runTask(repo.locate());
    }

    // Requests keep their order of arrival, so front is the first call to the path and back the
    // latest.
    QList<test::RecordedRequest> calls(const QByteArray& path) const {
        QList<test::RecordedRequest> found;
        for (const auto& request : service.requests()) {
            if (request.path() == path)
                found << request;
        }
        return found;
    }

    static LatLon centreOf(const test::RecordedRequest& request) {
        const QUrlQuery query(QString::fromLatin1(request.query()));
        return {query.queryItemValue(QStringLiteral("lat")).toDouble(),
                query.queryItemValue(QStringLiteral("lon")).toDouble()};
    }

    // Full decoding matters for lists: a comma sent as %2C must read as a comma again.
    static QString queryValue(const test::RecordedRequest& request, const char* key) {
        return QUrlQuery(QString::fromLatin1(request.query()))
            .queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }

    // Either a loaded answer or an error text ends the wait. The summary alone would not do, since
    // it stays empty when both counts are zero. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void waitForNearby(MapScreenModel& screen) {
        ASSERT_TRUE(test::runUntil([&] { return screen.nearby().has_value() || !screen.summary().isEmpty(); }));
    }

    // Time stands still unless a test advances it, so the limits can be checked to the
    // millisecond.
    test::FakeClock clock;
    QList<double> zooms;
    QList<LatLon> moves;
};

TEST_F(MapScreenModelTest, FirstLoadCentresOnTheFixTheKnownPositionOrTheDefault) {
    // The centre is the first available of the fresh fix, the known position and the default.
    // While the prompt shows the fix is skipped: in the fourth case one is queued, yet the load
    // uses the known position.
    struct Case {
        const char* what;
        bool allowed;
        std::optional<LatLon> known;
        std::optional<LatLon> fix;
        LatLon centre;
        bool prompt;
        bool service = true;  // the machine has a location service to allow
    };
    const LatLon known{59.93, 30.33};
    const LatLon fix{55.80, 37.50};
    const Case cases[] = {
        {"allowed, a fix comes", true, known, fix, fix, false},
        {"allowed, no fix", true, known, std::nullopt, known, false},
        {"allowed, nothing known", true, std::nullopt, std::nullopt, DEFAULT_CENTER, false},
        {"prompt showing: not located", false, known, fix, known, true},
        {"prompt showing, nothing known", false, std::nullopt, fix, DEFAULT_CENTER, true},
        {"no location service: nothing to allow, so no prompt", false, known, std::nullopt, known, false, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own repository and service; a shared one would carry the known
        // position and the request count over to the next.
        test::RepoHarness fresh;
        fresh.service.route("GET", "/api/map/nearby", Answer::json(200, nearbyAnswer(0, 1)));
        fresh.platform.locationPermission = c.allowed;
        fresh.platform.locationService = c.service;
        if (c.known) {
            fresh.platform.positions = {c.known};
            test::runTask(fresh.repo.locate());
        }
        // Even a missing fix is one entry in the queue, so an empty queue afterwards proves that
        // the device was asked, whether or not it had a position.
        fresh.platform.positions = {c.fix};
        MapScreenModel screen;
        screen.setSleep(clock.sleep());
        screen.setRepo(&fresh.repo);
        ASSERT_TRUE(test::runUntil([&] { return screen.nearby().has_value(); })) << c.what;
        // A single request shows that no load around the older position went out ahead of the one
        // around the fix.
        ASSERT_EQ(fresh.service.requests().size(), 1) << c.what;
        const auto& request = fresh.service.requests().front();
        EXPECT_EQ(centreOf(request), c.centre) << c.what;
        EXPECT_EQ(queryValue(request, "radiusM"), u"5000") << c.what;
        EXPECT_EQ(screen.askLocation(), c.prompt) << c.what;
        // The device is asked only when no prompt shows.
        EXPECT_EQ(fresh.platform.positions.isEmpty(), !c.prompt) << c.what;
        EXPECT_EQ(screen.zoom(), 13.0);
    }
}

TEST_F(MapScreenModelTest, TheMapOpensAtTheKnownPositionElseTheDefaultCentre) {
    // Built while no position is known; the second screen, built after knowPosition, opens
    // elsewhere.
    auto first = makeScreen();
    EXPECT_EQ(LatLon(first->centerLat(), first->centerLon()), DEFAULT_CENTER);
    knowPosition({59.9, 30.3});
    auto second = makeScreen();
    EXPECT_EQ(LatLon(second->centerLat(), second->centerLon()), LatLon(59.9, 30.3));
}

TEST_F(MapScreenModelTest, PromptIsReadOnceAndComesBackFromSavedState) {
    platform.locationPermission = false;
    auto screen = makeScreen();
    EXPECT_TRUE(screen->askLocation());
    screen->laterLocation();
    EXPECT_FALSE(screen->askLocation());
    const QVariantMap saved = screen->saveState();
    // The screen is destroyed, so the saved map is all that can carry the answer over.
    screen.reset();

    // Back from the back stack: still no access, but the user already said later.
    auto restored = makeScreen(saved);
    EXPECT_FALSE(restored->askLocation());
    // A new start of the app asks again while access is missing.
    auto fresh = makeScreen();
    EXPECT_TRUE(fresh->askLocation());
    // Granted since: a saved prompt still shows as saved.
    platform.locationPermission = true;
    // The saved value wins over the permission in both directions: above it kept the prompt away
    // without access, here it shows the prompt despite access.
    auto kept = makeScreen(QVariantMap{{QStringLiteral("askLocation"), true}});
    EXPECT_TRUE(kept->askLocation());
}

TEST_F(MapScreenModelTest, SummaryShowsCountsAndAnErrorReplacesThemForGood) {
    auto screen = makeScreen();
    waitForNearby(*screen);
    EXPECT_EQ(screen->summary(), *ui::screens::nearbyText(3, 2));
    EXPECT_EQ(screen->mapState().helpers.size(), 1);
    EXPECT_EQ(screen->mapState().requests.front().id, 9);

    // An empty fix makes locate fail, which puts the denied text in the summary and leaves the
    // camera alone.
    platform.positions = {std::nullopt};
    screen->locate();
    const QString denied = Strings::get(QStringLiteral("map.locationDenied"));
    ASSERT_TRUE(test::runUntil([&] { return screen->summary() == denied; }));
    EXPECT_TRUE(moves.isEmpty());

    platform.positions = {LatLon{55.1, 37.1}};
    screen->locate();
    ASSERT_TRUE(test::runUntil([&] { return !moves.isEmpty(); }));
    EXPECT_EQ(moves, QList<LatLon>{LatLon(55.1, 37.1)});
    // The second locate worked and moved the map, yet the text of the first failure still stands
    // in place of the counts.
    EXPECT_EQ(screen->summary(), denied);
}

TEST_F(MapScreenModelTest, NoCountsNoSummaryAndAFailedLoadKeepsTheMarkers) {
    // Must be routed before makeScreen, whose setRepo starts the first load.
    service.route("GET", "/api/map/nearby", Answer::json(200, nearbyAnswer(0, 0)));
    auto screen = makeScreen();
    waitForNearby(*screen);
    EXPECT_EQ(screen->summary(), QString());

    service.route("GET", "/api/map/nearby", Answer::json(503, R"({"error":"busy","message":"Сервис занят"})"));
    // Used here as the way to start a second load, which now meets the failing answer.
    screen->allowLocation();
    ASSERT_TRUE(test::runUntil([&] { return !screen->summary().isEmpty(); }));
    EXPECT_EQ(screen->summary(), u"Сервис занят");
    // The marker comes from the first answer; a failed load does not empty the map.
    EXPECT_EQ(screen->mapState().requests.size(), 1);
}

TEST_F(MapScreenModelTest, AllowLocatesLoadsAndMovesToWhatIsKnown) {
    platform.locationPermission = false;
    // The older position goes in before the screen exists, so the first load is already centred on
    // it.
    knowPosition({59.9, 30.3});
    auto screen = makeScreen();
    waitForNearby(*screen);
    platform.positions = {std::nullopt};
    screen->allowLocation();
    EXPECT_FALSE(screen->askLocation());
    // The load and the camera move are separate results and may come in either order, so the wait
    // covers both.
    ASSERT_TRUE(test::runUntil([&] { return calls("/api/map/nearby").size() == 2 && !moves.isEmpty(); }));
    // No fix came: the older position serves, and no error shows for it.
    EXPECT_EQ(centreOf(calls("/api/map/nearby").back()), LatLon(59.9, 30.3));
    EXPECT_EQ(moves, QList<LatLon>{LatLon(59.9, 30.3)});
    EXPECT_EQ(screen->summary(), *ui::screens::nearbyText(3, 2));
}

TEST_F(MapScreenModelTest, OfOverlappingLoadsTheOneStartedLastWins) {
    // The first load's answer is slow; the allow button's load starts later and answers first.
    service.route("GET", "/api/map/nearby", Answer::json(200, nearbyAnswer(1, 0)).delayed(300));
    auto screen = makeScreen();
    // The first request must have reached the service before the route changes, or it would get
    // the quick answer as well.
    ASSERT_TRUE(test::runUntil([&] { return calls("/api/map/nearby").size() == 1; }));
    service.route("GET", "/api/map/nearby", Answer::json(200, nearbyAnswer(0, 4)));
    screen->allowLocation();
    ASSERT_TRUE(test::runUntil([&] { return screen->nearby().has_value(); }));
    EXPECT_EQ(screen->nearby()->helpersCount, 4);
    // Without waiting for the slow answer the last check would prove nothing, as it would run
    // before that answer could overwrite the newer one.
    ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/map/nearby") == 2; }));  // the slow one too
    EXPECT_EQ(screen->nearby()->helpersCount, 4);
}

// Each change restarts the 300 ms wait. The toggles fall at 0 and 100, the camera stop at 399, so
// at 698 nothing has gone out and at 699 the one request does, with both layers and the last
// centre.
TEST_F(MapScreenModelTest, ABurstOfChangesAsksForPlacesOnceForTheLastState) {
    auto screen = makeScreen();
    waitForNearby(*screen);
    screen->toggleLayer(QStringLiteral("fuel"));
    clock.advance(100);
    screen->toggleLayer(QStringLiteral("tyres"));
    clock.advance(299);
    screen->cameraIdle(55.9, 37.9);
    clock.advance(299);
    EXPECT_EQ(replies.started("/api/map/pois"), 0);
    clock.advance(1);
    ASSERT_TRUE(test::runUntil([&] { return !screen->mapState().pois.isEmpty(); }));
    const auto asked = calls("/api/map/pois");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(centreOf(asked.front()), LatLon(55.9, 37.9));
    EXPECT_EQ(queryValue(asked.front(), "kinds"), u"fuel,tyres");
    EXPECT_EQ(queryValue(asked.front(), "radiusM"), u"5000");
    EXPECT_EQ(screen->layers(), (QStringList{QStringLiteral("fuel"), QStringLiteral("tyres")}));
}

TEST_F(MapScreenModelTest, WithoutLayersNothingIsAskedAndPlacesClearAtOnce) {
    auto screen = makeScreen();
    waitForNearby(*screen);
    // On and off again within the quiet spell.
    screen->toggleLayer(QStringLiteral("tyres"));
    // The second toggle falls inside the 300 ms, so when the wait is over no layer is on and no
    // request is sent.
    clock.advance(100);
    screen->toggleLayer(QStringLiteral("tyres"));
    clock.advance(1000);
    EXPECT_EQ(replies.started("/api/map/pois"), 0);
    EXPECT_TRUE(screen->mapState().pois.isEmpty());

    screen->toggleLayer(QStringLiteral("fuel"));
    clock.advance(300);
    ASSERT_TRUE(test::runUntil([&] { return !screen->mapState().pois.isEmpty(); }));
    // Before the map reports a resting centre, places load around where it opened.
    EXPECT_EQ(centreOf(calls("/api/map/pois").front()), DEFAULT_CENTER);
    screen->toggleLayer(QStringLiteral("fuel"));
    // Checked without advancing the clock: switching the last layer off clears the places at once
    // and does not wait for the quiet spell.
    EXPECT_TRUE(screen->mapState().pois.isEmpty());
    // Moving the map with no layer on sends nothing.
    screen->cameraIdle(55.8, 37.8);
    clock.advance(1000);
    // The one request is the earlier load for fuel; the camera move added none.
    EXPECT_EQ(replies.started("/api/map/pois"), 1);
}

TEST_F(MapScreenModelTest, AFailedPlacesLoadKeepsThePlacesQuietly) {
    auto screen = makeScreen();
    waitForNearby(*screen);
    screen->toggleLayer(QStringLiteral("fuel"));
    clock.advance(300);
    ASSERT_TRUE(test::runUntil([&] { return screen->mapState().pois.size() == 1; }));
    // Routed only after the first place has loaded, so that there is something to keep.
    service.route("GET", "/api/map/pois", Answer::json(500, R"({"error":"x","message":"Сбой"})"));
    screen->cameraIdle(56.0, 38.0);
    clock.advance(300);
    // Waiting for the second reply to finish makes sure the failure has come back before the
    // places are counted.
    ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/map/pois") == 2; }));
    EXPECT_EQ(screen->mapState().pois.size(), 1);
    // Unlike a failed nearby load, a failed places load leaves the summary with its counts.
    EXPECT_EQ(screen->summary(), *ui::screens::nearbyText(3, 2));
}

TEST_F(MapScreenModelTest, HomeMarkerShowsWhateverTheLayersAndTheOwnMarkerFollowsThePosition) {
    model::Me me = user(1, true, true);
    me.presence.home = LatLon{55.70, 37.50};
    // The user is set before the screen is built, so the home marker is there from the start, with
    // no layer on and no places loaded.
    repo.setMe(me);
    auto screen = makeScreen();
    QSignalSpy changed(screen.get(), &MapScreenModel::mapStateChanged);
    const auto pois = screen->mapState().pois;
    ASSERT_EQ(pois.size(), 1);
    EXPECT_EQ(pois.front(), (model::MapPoi{55.70, 37.50, QStringLiteral("home"), std::nullopt, true}));
    // Home is a place and not the device's position, so the own marker stays absent until a fix is
    // known.
    EXPECT_FALSE(screen->mapState().me);
    knowPosition({55.71, 37.51});
    EXPECT_EQ(screen->mapState().me, LatLon(55.71, 37.51));
    EXPECT_FALSE(changed.isEmpty());
}

TEST_F(MapScreenModelTest, ActiveCardAndMarkersNameWhereTheyLead) {
    auto screen = makeScreen();
    test::RecordingNavigation nav;
    screen->setNav(&nav);
    EXPECT_FALSE(screen->hasActive());
    // With no active request the tap leads nowhere.
    screen->openActive();
    EXPECT_TRUE(nav.asked().isEmpty());

    auto draft = request(7, model::RequestState::DRAFT);
    // The emoji is a surrogate pair filling code units 80 and 81, so a line limited to 80 units
    // has to stop after 79.
    draft.description = QString(79, u'а') + QStringLiteral("😀 и дальше");
    test::serviceSaysActive(repo, draft);
    EXPECT_TRUE(screen->hasActive());
    // Eighty code units would cut the emoji in half.
    EXPECT_EQ(screen->activeLine(), QString(79, u'а'));
    screen->openActive();

    auto open = request(8, model::RequestState::OPEN);
    // The title, when there is one, stands in the line instead of the description.
    open.aiCard.title = QStringLiteral("Спустило колесо");
    test::serviceSaysActive(repo, open);
    EXPECT_EQ(screen->activeLine(), u"Спустило колесо");
    EXPECT_EQ(screen->activeStateLabel(), Strings::get(QStringLiteral("my.state.open")));
    screen->openActive();
    screen->requestClicked(42);
    screen->openChat();
    // A draft leads back to the form that creates it and an open request to its own page, while a
    // tapped marker opens the helper's view of that request.
    EXPECT_EQ(nav.asked(), (QStringList{"create", "request 8", "helper 42", "open Chat"}));
}

TEST_F(MapScreenModelTest, HintHidesAfterThreeSecondsOrOnASecondTap) {
    // The hint lasts 3000 ms. In the second half the first timer would end at 3000, but the hint
    // is closed and reopened at 1000, so the new one ends at 4000: still shown at 3500, gone at
    // 4000.
    auto screen = makeScreen();
    screen->toggleHint();
    EXPECT_TRUE(screen->hint());
    clock.advance(2999);
    EXPECT_TRUE(screen->hint());
    clock.advance(1);
    EXPECT_FALSE(screen->hint());

    screen->toggleHint();
    clock.advance(1000);
    screen->toggleHint();
    EXPECT_FALSE(screen->hint());
    screen->toggleHint();
    // The first timer was cancelled: the new one still has its full time.
    clock.advance(2500);
    EXPECT_TRUE(screen->hint());
    clock.advance(500);
    EXPECT_FALSE(screen->hint());
}

TEST_F(MapScreenModelTest, ZoomButtonsStepTheMapAndLayerDotsUseThePlaceColours) {
    auto screen = makeScreen();
    screen->zoomIn();
    screen->zoomOut();
    // Each button sends a relative step of one level, not a target zoom.
    EXPECT_EQ(zooms, (QList<double>{1.0, -1.0}));
    EXPECT_EQ(screen->layerKinds(), (QStringList{"fuel", "tyres", "car_repair"}));
    // rgba() puts alpha in the top byte, so the leading FF means opaque.
    EXPECT_EQ(MapScreenModel::layerColor(QStringLiteral("fuel")).rgba(), 0xFFEF6C00u);
    EXPECT_EQ(MapScreenModel::layerColor(QStringLiteral("car_repair")).rgba(), 0xFF00838Fu);
}

}  // namespace
