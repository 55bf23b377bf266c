#include "data/RepoFixture.h"

#include <QSignalSpy>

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
    for (const auto& c : cases) {
        // The event, then a marker event that refreshes the user: what lies between is the event's work.
        service.enqueue(eventStream({c.type, "me.updated"}));
        signIn();
        const qsizetype first = service.requests().size();
        const qsizetype markers = c.refreshes.count("GET api/me") + 1;
        ASSERT_TRUE(test::runUntil([&] { return callsSince(first).count("GET api/me") == markers; })) << c.type.data();
        QStringList refreshes = callsSince(first);
        refreshes.removeOne("GET api/events");
        EXPECT_EQ(refreshes, c.refreshes + QStringList{"GET api/me"}) << c.type.data();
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
    service.enqueue(Answer::json(401, "{}"));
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
    test::runFor(10 * kReconnectMs);
    EXPECT_EQ(eventConnections(), 1);
    EXPECT_TRUE(repo.inbox().isEmpty());
    EXPECT_EQ(inboxChanged.count(), 1);  // the logout's own clearing

    // The loop never came back, and the next sign-in starts a new one.
    service.route("GET", "/api/inbox", Answer::json(200, "[]"));
    signIn();
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() == 2; }));
}

TEST_F(RepoTest, AStreamThatKeepsFailingIsRetriedForAsLongAsTheUserStaysSignedIn) {
    service.setFallback(Answer::json(503, "{}"));
    signIn();
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() >= 4; }));
    run(repo.logout());
    const qsizetype atLogout = eventConnections();
    test::runFor(5 * kReconnectMs);
    EXPECT_EQ(eventConnections(), atLogout);
}

}  // namespace
}  // namespace velmora::data
