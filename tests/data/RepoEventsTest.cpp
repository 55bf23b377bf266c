#include "data/RepoFixture.h"

#include "support/AnsweredCall.h"
#include "support/FakeService.h"
#include "support/RunTask.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>

namespace velmora::data {
namespace {

using test::Answer;

TEST_F(RepoTest, EachEventRefreshesExactlyWhatItConcerns) {
    const QStringList activeAndInbox = {"GET api/requests/active", "GET api/inbox"};
    const struct {
        QByteArray type;
        QStringList refreshes;
    } cases[] = {
        {"request.updated", activeAndInbox},
        {"response.new", activeAndInbox},
        {"track.point", activeAndInbox},
        {"ai.message", activeAndInbox},
        {"connected", activeAndInbox},
        {"dispatch.new", {"GET api/inbox"}},
        {"response.status", {"GET api/inbox"}},
        {"me.updated", {"GET api/me"}},
        {"message.new", {}},
        {"Connected", {}},
    };
    const auto sorted = [](QStringList calls) {
        calls.sort();
        return calls;
    };
    for (const auto& c : cases) {
        // The event, then a marker event that refreshes the user: what comes besides the marker's call
        // is the event's work. The repository reads on while it refreshes, so the two events' calls may
        // come in either order.
        service.enqueue(eventStream({c.type, "me.updated"}));
        const qsizetype first = service.requests().size();
        signIn();
        // The sign-in's own refreshes come before the stream opens; the events may be handled before
        // the sign-in's last step has ended.
        const QStringList expected = sorted(c.refreshes + QStringList{"GET api/me"});
        const auto refreshes = [&] {
            const QStringList since = callsSince(first);
            return sorted(since.mid(since.indexOf(QStringLiteral("GET api/events")) + 1));
        };
        const auto arrived = [&] {
            const QStringList calls = refreshes();
            return std::all_of(expected.begin(), expected.end(),
                               [&](const QString& call) { return calls.count(call) >= expected.count(call); });
        };
        ASSERT_TRUE(test::runUntil(arrived)) << c.type.data() << ": " << refreshes().join(", ").toStdString();
        EXPECT_EQ(refreshes(), expected) << c.type.data();
        EXPECT_EQ(repo.events()->type, "me.updated");
    }
}

TEST_F(RepoTest, EveryEventReachesItsWatchersEvenWhenEqualToTheLastOne) {
    QSignalSpy received(&repo, &Repo::eventReceived);
    QSignalSpy latest(&repo, &Repo::eventsChanged);
    service.enqueue(eventStream({"message.new", "message.new", "message.new"}));
    signIn();
    ASSERT_TRUE(test::runUntil([&] { return received.count() == 3; }));
    EXPECT_EQ(latest.count(), 1);
    EXPECT_EQ(repo.events()->type, "message.new");
    EXPECT_EQ(repo.events()->requestId, 7);
}

TEST_F(RepoTest, EventsLoopReconnectsAfterEveryKindOfEnd) {
    service.enqueue(eventStream({"message.new"}, /*cut=*/true));
    service.enqueue(Answer(204));
    // A 401 is no end to connect again after: it ends the session (see the session tests).
    service.enqueue(Answer::json(503, "{}"));
    service.enqueue(Answer::hangUp());
    service.enqueue(eventStream({"dispatch.new"}));
    signIn();
    ASSERT_TRUE(test::runUntil([&] { return repo.events() && repo.events()->type == "dispatch.new"; }));
    EXPECT_EQ(eventConnections(), 5);
}

TEST_F(RepoTest, LogoutStopsTheLoopForGoodAndNothingIsWrittenAfterIt) {
    service.enqueue(eventStream({"dispatch.new"}));
    service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8})).delayed(50));
    QSignalSpy inboxChanged(&repo, &Repo::inboxChanged);
    signIn();
    inboxChanged.clear();
    ASSERT_TRUE(test::runUntil([&] { return repo.events().has_value(); }));  // its inbox refresh is under way

    run(repo.logout());
    // The inbox's answer has come and gone, and the loop's delay would have ended.
    ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/inbox") == replies.started("/api/inbox"); }));
    test::runPastTimers(kReconnectMs);
    EXPECT_EQ(replies.started("/api/events"), 1);
    EXPECT_TRUE(repo.inbox().isEmpty());
    EXPECT_EQ(inboxChanged.count(), 1);  // the logout's own clearing

    // The loop never came back, and the next sign-in starts a new one.
    service.route("GET", "/api/inbox", Answer::json(200, "[]"));
    signIn();
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() == 2; }));
}

// Each failed connection is followed by the next one and by nothing else: the service pays one
// request per attempt, not a question about the user after each.
TEST_F(RepoTest, AFailingEventsStreamCostsTheServiceOneRequestPerAttempt) {
    const struct {
        const char* stream;
        Answer answer;
    } cases[] = {
        {"a server error", Answer::json(503, "{}")},
        {"a hang-up", Answer::hangUp()},
        {"no HTTP", Answer::raw("garbage\r\n\r\n")},
        {"cut before an event", Answer::eventStream().chunk("data: {\"type\":").cut()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stream);
        service.route("GET", "/api/events", c.answer);
        signIn();
        const qsizetype first = service.requests().size();
        ASSERT_TRUE(test::runUntil([&] { return callsSince(first).size() >= 4; }));
        EXPECT_EQ(callsSince(first).filter(QStringLiteral("GET api/events")), callsSince(first));
        run(repo.logout());
    }
}

// A reference base that failed to load after the sign-in leaves nothing blank for the session: the
// repository says it failed, and asks again once the events stream opens anew; a base it holds is not
// asked for at each new connection.
TEST_F(RepoTest, AReferenceBaseThatFailedIsAskedForAgainWhenTheEventsStreamOpensAnew) {
    QSignalSpy failedChanges(&repo, &Repo::knowledgeFailedChanged);
    service.route("GET", "/api/knowledge", Answer::json(503, "{}"));
    service.route("GET", "/api/events", Answer::json(503, "{}"));
    signIn();
    EXPECT_FALSE(repo.knowledge().has_value());
    EXPECT_TRUE(repo.knowledgeFailed());
    EXPECT_EQ(calls().count("GET api/knowledge"), 1) << "a failing stream that never opened asks nothing more";

    service.route("GET", "/api/knowledge", Answer::json(200, kKnowledgeJson));
    service.route("GET", "/api/events", eventStream({"connected"}, /*cut=*/true));
    ASSERT_TRUE(test::runUntil([&] { return repo.knowledge().has_value(); }));
    EXPECT_FALSE(repo.knowledgeFailed());
    const qsizetype connections = eventConnections();
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() >= connections + 3; }));
    EXPECT_EQ(calls().count("GET api/knowledge"), 2);
    EXPECT_GE(failedChanges.count(), 2);
}

TEST_F(RepoTest, AStreamThatKeepsFailingIsRetriedForAsLongAsTheUserStaysSignedIn) {
    service.setFallback(Answer::json(503, "{}"));
    signIn();
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() >= 4; }));
    run(repo.logout());
    const qsizetype atLogout = replies.started("/api/events");
    test::runPastTimers(kReconnectMs);
    EXPECT_EQ(replies.started("/api/events"), atLogout);
}

// The events loop's refresh of the active request may be on its way while a screen's write answers:
// the refresh read the state from before, and the write's answer stays.
TEST_F(RepoTest, AnActiveRefreshSentBeforeAWriteAnsweredLeavesTheWrite) {
    signIn();
    service.route("GET", "/api/requests/active", Answer::json(200, requestJson(7, "open")).delayed(200));
    const qsizetype first = service.requests().size();
    async::TaskScope scope;
    scope.launch([this] { return repo.refreshActive(); });
    ASSERT_TRUE(test::runUntil([&] { return callsSince(first).contains("GET api/requests/active"); }));
    const auto chosen = model::decode<model::RequestDto>(requestJson(7, "chosen"));
    // What the service holds once it did the write, and what a read sent from now on finds.
    service.route("GET", "/api/requests/active", Answer::json(200, requestJson(7, "chosen")));
    test::runTask(repo.requests().write(test::answering(chosen)));
    ASSERT_TRUE(test::runUntil([&] { return scope.activeCount() == 0; }));
    EXPECT_EQ(repo.active(), chosen);
}

// What an event makes the repository ask for. The service changes it and then tells of it; a call
// it took before the client saw the last event may answer with what held before (and, so that events
// land while it is under way, it answers slowly), every later call answers with what holds now.
struct Refreshed {
    QByteArray path;
    QByteArray before;
    QByteArray now;
    std::function<bool(const Repo&, const QByteArray&)> shows;
};

QList<Refreshed> refreshedKinds() {
    return {
        {"/api/requests/active", requestJson(7, "open"), requestJson(7, "chosen"),
         [](const Repo& repo, const QByteArray& body) {
             return repo.active() == model::decode<model::RequestDto>(body);
         }},
        {"/api/inbox", inboxJson({8}), inboxJson({8, 9}),
         [](const Repo& repo, const QByteArray& body) {
             return repo.inbox() == model::decode<QList<model::InboxItem>>(body);
         }},
        {"/api/me", R"({"id":1,"displayName":"Ирина С."})", R"({"id":1,"displayName":"Ирина Ч."})",
         [](const Repo& repo, const QByteArray& body) { return repo.me() == model::decode<model::Me>(body); }},
    };
}

struct EventRun {
    const char* name;
    QByteArray type;
    QByteArrayList paths;  // what events of this type refresh, in the order they are asked for
    int events;            // in one piece, or with the last one while the first one's refresh is under way
    bool spread;
};

void PrintTo(const EventRun& run, std::ostream* os) { *os << run.name; }

class RepoRefreshes : public RepoTest, public testing::WithParamInterface<EventRun> {
protected:
    static constexpr int kSlowAnswerMs = 600;
    static constexpr int kLastEventAfterMs = 200;
};

TEST_P(RepoRefreshes, EventsCostAFewRefreshesAndLeaveWhatTheLastOneAnnounced) {
    const EventRun& run = GetParam();
    const QByteArray event = "data: {\"type\":\"" + run.type + "\",\"requestId\":7}\n\n";
    test::Answer stream = test::Answer::eventStream();
    if (run.spread)
        stream.chunk(event).chunk(event, kLastEventAfterMs);
    else
        stream.chunk(event.repeated(run.events));
    service.enqueue(stream.keepOpen());

    const QList<Refreshed> kinds = refreshedKinds();
    int received = 0;
    QObject::connect(&repo, &Repo::eventReceived, [&] { ++received; });
    bool streaming = false;
    QHash<QByteArray, int> calls;
    QObject::connect(&service, &test::FakeService::received, [&](const test::RecordedRequest& request) {
        streaming = streaming || request.path() == "/api/events";
        for (const Refreshed& kind : kinds) {
            if (request.path() != kind.path)
                continue;
            calls[kind.path] += streaming ? 1 : 0;
            const bool seenAll = streaming && received == run.events;
            service.route("GET", kind.path,
                          seenAll ? test::Answer::json(200, kind.now)
                                  : test::Answer::json(200, kind.before).delayed(streaming ? kSlowAnswerMs : 0));
        }
    });
    signIn();

    const auto current = [&] {
        for (const Refreshed& kind : kinds)
            if (run.paths.contains(kind.path) && !kind.shows(repo, kind.now))
                return false;
        return true;
    };
    // Every event handled and every call it started answered: a needless call would have gone out.
    const auto settled = [&] {
        return received == run.events && std::all_of(kinds.cbegin(), kinds.cend(), [&](const Refreshed& kind) {
                   return replies.finished(kind.path) == replies.started(kind.path);
               });
    };
    ASSERT_TRUE(test::runUntil([&] { return current() && settled(); })) << RepoTest::calls().join(", ").toStdString();
    for (const Refreshed& kind : kinds) {
        SCOPED_TRACE(kind.path.toStdString());
        if (!run.paths.contains(kind.path))
            EXPECT_EQ(calls.value(kind.path), 0);
        else if (run.spread && kind.path == run.paths.front())
            EXPECT_EQ(calls.value(kind.path), 2);  // the answer under way predates the last event
        else
            EXPECT_LE(calls.value(kind.path), 2);
    }
}

const QByteArrayList kActiveAndInbox = {"/api/requests/active", "/api/inbox"};

INSTANTIATE_TEST_SUITE_P(Coalesced, RepoRefreshes,
                         testing::Values(EventRun{"RequestUpdatedBurst", "request.updated", kActiveAndInbox, 30, false},
                                         EventRun{"RequestUpdatedDuringItsRefresh", "request.updated", kActiveAndInbox,
                                                  2, true},
                                         // A moving helper posts points many times a minute.
                                         EventRun{"TrackPointBurst", "track.point", kActiveAndInbox, 30, false},
                                         EventRun{"DispatchBurst", "dispatch.new", {"/api/inbox"}, 30, false},
                                         EventRun{"DispatchDuringItsRefresh", "dispatch.new", {"/api/inbox"}, 2, true},
                                         EventRun{"MeUpdatedBurst", "me.updated", {"/api/me"}, 30, false},
                                         EventRun{"MeUpdatedDuringItsRefresh", "me.updated", {"/api/me"}, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::data
