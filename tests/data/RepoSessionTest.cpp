/*
 * Runs the repository against the fake service through the life of a session: the loads after
 * sign-in, sign-out, a rejected token, refreshes that fail or overlap, and the position reports of
 * a helper. A test sets the routes, runs one operation, then checks both the repository's values
 * and the calls the service recorded. Order matters throughout: a route must be in place before
 * the call it answers, and a test about overlapping calls waits until the service has seen the
 * first one before it changes anything. Work that goes on after an operation returns is awaited
 * with runUntil.
 */
#include "data/RepoFixture.h"

#include "async/TaskScope.h"
#include "support/ActiveRequest.h"
#include "support/RunTask.h"

#include <QSignalSpy>

namespace velmora::data {
namespace {

using model::RequestState;
using test::Answer;

// Registration needs both push support and a device token; the first two cases each lack one of
// them and expect no extra call.
TEST_F(RepoTest, AfterSignInLoadsInOrderAndRegistersPushOnlyWhereThereIsPush) {
    const struct {
        bool push;
        std::optional<QString> deviceToken;
        QStringList tail;  // after the events connection
    } cases[] = {
        {false, QStringLiteral("d1"), {}},
        {true, std::nullopt, {}},
        {true, QStringLiteral("d1"), {"POST api/me/device-token"}},
    };
    service.route("POST", "/api/me/device-token", Answer::json(200, meJson()));
    for (const auto& c : cases) {
        platform.push = c.push;
        platform.deviceToken = c.deviceToken;
        // The service keeps the requests of earlier cases, so each case looks only at what came
        // after this mark.
        const qsizetype first = service.requests().size();
        run(repo.afterLogin());
        // The events connection may reach the service after afterLogin() has returned, so the full
        // number of calls is awaited: 4 in the first two cases, 5 in the last.
        ASSERT_TRUE(test::runUntil([&] { return callsSince(first).size() == 4 + c.tail.size(); }));
        EXPECT_EQ(
            callsSince(first),
            QStringList({"GET api/knowledge", "GET api/requests/active", "GET api/inbox", "GET api/events"}) + c.tail);
    }
    // Only the last case registers, so the last request recorded is its registration, carrying
    // token "d1".
    EXPECT_EQ(service.requests().last().body, R"({"platform":"android_rustore","token":"d1"})");
}

// The session starts with an active request, an inbox entry and a picked point, so that each check
// below sees a value really cleared and not one that was empty from the start.
TEST_F(RepoTest, LogoutEndsTheSessionLocallyEvenWithoutAnAnswer) {
    service.route("GET", "/api/requests/active", Answer::json(200, requestJson(7)));
    service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8})));
    signIn();
    repo.setPicked(QStringLiteral("home"), {55.0, 37.0});
    service.route("POST", "/api/auth/logout", Answer::hangUp());

    run(repo.logout());
    EXPECT_EQ(platform.token, std::nullopt);
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_EQ(repo.active(), std::nullopt);
    EXPECT_TRUE(repo.inbox().isEmpty());
    EXPECT_EQ(platform.streamStops, 1);
    // Knowledge belongs to no user, so it outlives the session.
    EXPECT_TRUE(repo.knowledge().has_value());
    EXPECT_FALSE(repo.picked().has_value()) << "a point picked for the ended session";
}

// "Выйти" against a service that hangs, breaks off or fails: the session ends on this device at once,
// and the service hears of it in the background, signed with the token that ended.
TEST_F(RepoTest, ASignOutEndsTheSessionAtOnceAndTellsTheServiceWithTheTokenItEnded) {
    const struct {
        const char* service;
        Answer answer;
    } cases[] = {{"hangs", Answer::silence()}, {"hangs up", Answer::hangUp()}, {"fails", Answer::json(500, "{}")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        signIn();
        service.route("POST", "/api/auth/logout", c.answer);
        const qsizetype first = service.requests().size();

        // The task starts running at the call. Being ready straight after it, with no turn of the
        // event loop, shows that logout() did not wait for the network.
        QCoro::Task<> leaving = repo.logout();
        EXPECT_TRUE(leaving.isReady()) << "the user waits for nobody";
        EXPECT_EQ(repo.me(), std::nullopt);
        EXPECT_EQ(platform.token, std::nullopt);
        EXPECT_EQ(platform.streamStops, 1);
        // The counter runs on across the cases, so it is reset for the next one to expect 1 again.
        platform.streamStops = 0;

        // Finds this case's sign-out among the requests since the mark. It gives nothing until the
        // service has received it, which makes it usable as the condition to wait for and as the
        // source of the header.
        const auto told = [&] {
            for (const auto& request : service.requests().sliced(first))
                if (request.path() == "/api/auth/logout")
                    return std::optional(request);
            return std::optional<test::RecordedRequest>();
        };
        // The token is already gone from the platform here, so the header proves that the call
        // took its token before the session was cleared.
        ASSERT_TRUE(test::runUntil([&] { return told().has_value(); }));
        EXPECT_EQ(told()->header("Authorization"), "Bearer t1");
    }
    // Signed out already: nothing to tell.
    const qsizetype told = replies.started("/api/auth/logout");
    run(repo.logout());
    EXPECT_EQ(replies.started("/api/auth/logout"), told) << "the sign-out's call is made as it runs";
}

// The name the user typed goes out as they tap "Выйти", and its answer comes after the sign-out's:
// it must not sign them back in. (Should the machine be slow enough for the answers to swap, the
// test still passes.)
TEST_F(RepoTest, AnAnswerThatComesAfterTheSignOutLeavesTheUserSignedOut) {
    signIn();
    // The delay of 300 ms holds the answer back so that the sign-out can finish first.
    service.route("PATCH", "/api/me", Answer::json(200, meJson()).delayed(300));
    async::TaskScope lasting;
    lasting.launch([this]() -> QCoro::Task<> {
        model::MePatch patch;
        patch.displayName = QStringLiteral("Ирина 2");
        // Resumes only once the PATCH is answered, so this setMe() would come after the session
        // has ended.
        repo.setMe(co_await repo.api().patchMe(patch));
    });
    // The PATCH must have reached the service before the sign-out, otherwise the test would not
    // cover an answer that was already on its way.
    ASSERT_TRUE(test::runUntil([&] { return calls().contains("PATCH api/me"); }));

    run(repo.logout());
    // Waits until the coroutine has ended, so the checks below run after the late answer was dealt
    // with and not before it came.
    ASSERT_TRUE(test::runUntil([&] { return lasting.activeCount() == 0; }));
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_EQ(platform.token, std::nullopt);
}

// The service forgot the session (its restart): a 401 to any signed-in call ends it here as boot's 401
// does, once; a 401 to a token no longer stored (a newer sign-in's) changes nothing.
TEST_F(RepoTest, A401WhileSignedInEndsTheSessionAndSaysSo) {
    service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8})));
    signIn();
    // The 100 ms leave time to swap the stored token before the 401 arrives.
    service.route("GET", "/api/me", Answer::json(401, R"({"error":"unauthorized"})").delayed(100));
    QCoro::Task<> stale = repo.refreshMe();  // signed with "t1"
    platform.token = QStringLiteral("t2");   // a newer sign-in stored its own meanwhile
    // The caller still learns that its call was refused, although the session that is now stored
    // stays untouched.
    EXPECT_THROW(test::runTask(std::move(stale)), api::SessionEnded);
    EXPECT_TRUE(repo.me().has_value()) << "signed with a token no longer stored";

    // This call is signed with "t2", the token that is stored, so the same 401 now ends the
    // session.
    run(repo.refreshMe());
    ASSERT_TRUE(test::runUntil([&] { return !repo.me(); }));
    EXPECT_TRUE(repo.sessionRejected());
    EXPECT_EQ(platform.token, std::nullopt);
    EXPECT_TRUE(repo.inbox().isEmpty());
    EXPECT_EQ(platform.streamStops, 1);

    service.route("POST", "/api/auth/test", Answer::json(200, sessionJson("t3")));
    // signIn() takes the authentication call as a function and reports by its bool whether a
    // session was opened.
    QCoro::Task<bool> signingIn = repo.signIn([this] {
        return repo.api().authTest(QStringLiteral("driver"), QStringLiteral("s"), model::ClientKind::ANDROID);
    });
    EXPECT_TRUE(QCoro::waitFor(std::move(signingIn)));
    EXPECT_FALSE(repo.sessionRejected()) << "a new sign-in clears the notice";
}

// The events loop meets the 401 first when the user does nothing: it ends the session instead of
// connecting again for ever.
TEST_F(RepoTest, TheEventsLoopsOwn401EndsTheSession) {
    // The events path has no route of its own and gets this 401, while the other calls made after
    // sign-in keep their normal answers. The events loop is therefore the one to meet it.
    service.setFallback(Answer::json(401, R"({"error":"unauthorized"})"));
    signIn();
    ASSERT_TRUE(test::runUntil([&] { return !repo.me(); }));
    EXPECT_TRUE(repo.sessionRejected());
    // The count is taken after the session ended and compared once the 20 ms reconnect wait has
    // passed, when a loop still alive would have connected again.
    const qsizetype connections = replies.started("/api/events");
    test::runPastTimers(kReconnectMs);
    EXPECT_EQ(replies.started("/api/events"), connections) << "no reconnecting once the session ended";
}

// A failed refresh leaves the inbox as it was and says it failed, until one succeeds.
TEST_F(RepoTest, AFailedInboxRefreshIsToldApartFromAnEmptyInbox) {
    signIn();
    EXPECT_FALSE(repo.inboxFailed());
    service.route("GET", "/api/inbox", Answer::json(500, R"({"error":"boom"})"));
    // A refresh that gets a 500 does not throw; inboxFailed() is how the failure shows.
    run(repo.refreshInbox());
    EXPECT_TRUE(repo.inboxFailed());
    service.route("GET", "/api/inbox", Answer::json(200, "[]"));
    run(repo.refreshInbox());
    EXPECT_FALSE(repo.inboxFailed());
}

TEST_F(RepoTest, RefreshesStoreWhatTheServiceSaysAndKeepValuesWhenItFails) {
    // Starts with request 3 active, so that the default 204 has something to clear.
    test::serviceSaysActive(repo, model::decode<model::RequestDto>(requestJson(3)));
    run(repo.refreshActive());  // 204: nothing active any more
    EXPECT_EQ(repo.active(), std::nullopt);

    service.route("GET", "/api/requests/active", Answer::json(200, requestJson(4, "done")));
    run(repo.refreshActive());  // stored as it comes, closed or not
    EXPECT_EQ(repo.active()->id, 4);

    service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8})));
    run(repo.refreshInbox());
    // Each refresh fails in a way of its own: a 404, a 500 and a broken connection. The 404 counts
    // as a failure and keeps request 4, unlike the 204 above, which means that nothing is active.
    service.route("GET", "/api/requests/active", Answer::json(404, "{}"));
    service.route("GET", "/api/inbox", Answer::json(500, "{}"));
    service.route("GET", "/api/me", Answer::hangUp());
    repo.setMe(model::decode<model::Me>(meJson(2)));
    run(repo.refreshActive());
    run(repo.refreshInbox());
    run(repo.refreshMe());
    EXPECT_EQ(repo.active()->id, 4);
    EXPECT_EQ(repo.inbox().size(), 1);
    EXPECT_EQ(repo.me()->id, 2);
}

// The answer lists 8, 9, 8, 9 with waves 1, 1, 2, 3. What stays is 8 and 9, both with wave 1, in
// the order they first appeared.
TEST_F(RepoTest, InboxKeepsTheFirstEntryOfEachRequest) {
    const auto item = [](qint64 id, int wave) {
        return R"({"request":)" + requestJson(id, "open", false) + R"(,"wave":)" + QByteArray::number(wave) + '}';
    };
    service.route("GET", "/api/inbox",
                  Answer::json(200, '[' + item(8, 1) + ',' + item(9, 1) + ',' + item(8, 2) + ',' + item(9, 3) + ']'));
    run(repo.refreshInbox());
    ASSERT_EQ(repo.inbox().size(), 2);
    EXPECT_EQ(repo.inbox()[0].request.id, 8);
    EXPECT_EQ(repo.inbox()[0].wave, 1);
    EXPECT_EQ(repo.inbox()[1].request.id, 9);
    EXPECT_EQ(repo.inbox()[1].wave, 1);
}

TEST_F(RepoTest, AnInboxAnswerOlderThanTheOneShownIsDropped) {
    // The first call's answer (from before the request was dispatched) comes back last.
    service.route("GET", "/api/inbox", Answer::json(200, inboxJson({})).delayed(300));
    const qsizetype first = service.requests().size();
    QCoro::Task<> older = repo.refreshInbox();
    // The route may change only after the service has taken the older call, or that call could be
    // answered with the newer list.
    ASSERT_TRUE(test::runUntil([&] { return service.requests().size() > first; }));
    service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8})));
    QCoro::Task<> newer = repo.refreshInbox();
    // The newer call ends first and shows request 8; the older, empty answer then arrives and must
    // not wipe it.
    run(std::move(newer));
    run(std::move(older));
    ASSERT_EQ(repo.inbox().size(), 1);
    EXPECT_EQ(repo.inbox()[0].request.id, 8);
}

// Each value is set twice to the same thing and should notify once. The picked point counts 2, one
// for setting it and one for clearing it, as the repeats of both stay silent.
TEST_F(RepoTest, ValuesNotifyOnlyWhenTheyChange) {
    QSignalSpy me(&repo, &Repo::meChanged);
    QSignalSpy inbox(&repo, &Repo::inboxChanged);
    QSignalSpy picked(&repo, &Repo::pickedChanged);
    repo.setMe(model::decode<model::Me>(meJson(2)));
    repo.setMe(model::decode<model::Me>(meJson(2)));
    service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8})));
    run(repo.refreshInbox());
    run(repo.refreshInbox());
    repo.setPicked(QStringLiteral("home"), {55.0, 37.0});
    repo.setPicked(QStringLiteral("home"), {55.0, 37.0});
    repo.clearPicked();
    repo.clearPicked();
    EXPECT_EQ(me.count(), 1);
    EXPECT_EQ(inbox.count(), 1);
    EXPECT_EQ(picked.count(), 2);
}

// A track point goes out only if the user is the chosen helper and the request is chosen or
// confirmed. Presence is sent in every case, and before the track point.
TEST_F(RepoTest, StreamedPointUpdatesPresenceAndTracksOnlyTheRequestItHelpsNow) {
    const struct {
        const char* name;
        std::optional<QByteArray> active;
        bool tracked;
    } cases[] = {
        {"no active request", std::nullopt, false},
        {"chosen helper, chosen", requestJson(7, "chosen", false, true), true},
        {"chosen helper, confirmed", requestJson(7, "confirmed", false, true), true},
        {"chosen helper, draft", requestJson(7, "draft", false, true), false},
        {"chosen helper, done", requestJson(7, "done", false, true), false},
        {"not the chosen helper", requestJson(7, "chosen", true, false), false},
    };
    service.route("PUT", "/api/me/presence", Answer::json(200, meJson(3)));
    service.route("POST", "/api/requests/7/track", Answer(204));
    for (const auto& c : cases) {
        if (c.active) {
            service.route("GET", "/api/requests/active", Answer::json(200, *c.active));
            run(repo.refreshActive());
        } else {
            // Clears the active request directly, without a call that would need a route.
            test::serviceSaysActive(repo, std::nullopt);
        }
        const qsizetype first = service.requests().size();
        run(repo.streamPoint({55.5, 37.25}, 30));
        const QStringList expected = c.tracked ? QStringList{"PUT api/me/presence", "POST api/requests/7/track"}
                                               : QStringList{"PUT api/me/presence"};
        EXPECT_EQ(callsSince(first), expected) << c.name;
        EXPECT_EQ(service.requests()[first].body, R"({"mode":"stream","lat":55.5,"lon":37.25,"intervalSec":30})");
        if (c.tracked) {
            EXPECT_EQ(service.requests().last().body, R"({"lat":55.5,"lon":37.25})");
        }
    }
    EXPECT_EQ(repo.position(), (model::LatLon{55.5, 37.25}));
    // The user in the presence answer, id 3, replaces the stored one.
    EXPECT_EQ(repo.me()->id, 3);
}

// The two calls are independent: a 500 to the presence update neither throws out of streamPoint()
// nor holds back the track point that follows.
TEST_F(RepoTest, FailedPresenceUpdateStillLeavesTheTrackPoint) {
    service.route("GET", "/api/requests/active", Answer::json(200, requestJson(7, "chosen", false, true)));
    run(repo.refreshActive());
    service.route("PUT", "/api/me/presence", Answer::json(500, "{}"));
    service.route("POST", "/api/requests/7/track", Answer(204));
    run(repo.streamPoint({55.5, 37.25}, 30));
    EXPECT_EQ(calls().last(), "POST api/requests/7/track");
}

TEST_F(RepoTest, LocateKeepsTheLastKnownPositionWhenTheDeviceGivesNone) {
    // The device gives a position the first time and none the second. The second locate() hands
    // its caller nothing, yet the stored position stays.
    platform.positions = {model::LatLon{55.1, 37.2}, std::nullopt};
    EXPECT_EQ(QCoro::waitFor(repo.locate()), (model::LatLon{55.1, 37.2}));
    EXPECT_EQ(QCoro::waitFor(repo.locate()), std::nullopt);
    EXPECT_EQ(repo.position(), (model::LatLon{55.1, 37.2}));
}

}  // namespace
}  // namespace velmora::data
