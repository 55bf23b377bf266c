/*
 * Runs the repository's boot against a fake service and checks the calls it makes, in order, and
 * the state it ends in. Boot asks for the version, then for the user if there is a token, and with
 * a user goes on to the knowledge, the active request, the inbox and the events stream. A missing
 * or rejected token still ends the boot, signed out, while an unreachable service leaves it
 * offline and open to another try. The fixture's repo, platform and service are shared by the
 * steps of a test, so a later boot starts from what an earlier one left.
 */
#include "async/Wait.h"
#include "data/RepoFixture.h"

namespace velmora::data {
namespace {

using test::Answer;

// The full order of calls for a boot with a good token; tests compare it as a list, so a call that
// moves, repeats or goes missing fails them.
const QStringList kSessionRestored = {
    "GET api/version", "GET api/me", "GET api/knowledge", "GET api/requests/active", "GET api/inbox", "GET api/events",
};

TEST_F(RepoTest, BootWithoutATokenAsksOnlyForTheVersionAndEndsSignedOut) {
    run(repo.boot());
    EXPECT_EQ(calls(), QStringList{"GET api/version"});
    EXPECT_TRUE(repo.booted());
    EXPECT_FALSE(repo.offline());
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_EQ(repo.version(), model::decode<model::VersionInfo>(kVersionJson));
}

// Only the user's own choice in the presence section streams the position: a reopened app sends
// nothing by itself, whatever the service still holds.
TEST_F(RepoTest, BootStartsNoStreamingWhateverThePresence) {
    // Streaming with an interval, streaming without one, and a mode that does not stream.
    const char* presences[] = {
        R"({"mode":"stream","lat":55.8,"lon":37.6,"intervalSec":300})",
        R"({"mode":"stream","lat":55.8,"lon":37.6})",
        R"({"mode":"home"})",
    };
    for (const char* presence : presences) {
        SCOPED_TRACE(presence);
        platform.token = QStringLiteral("t1");
        service.route("GET", "/api/me",
                      Answer::json(200, QStringLiteral(R"({"id":1,"displayName":"Ирина","presence":%1})")
                                            .arg(QString::fromLatin1(presence))
                                            .toUtf8()));
        run(repo.boot());
        // An empty list of stream steps means something only if the user, and the presence with
        // it, was loaded.
        ASSERT_TRUE(repo.me().has_value());
        EXPECT_EQ(platform.streamSteps, QStringList{});
    }
}

// A user already known without a stored token (a keychain that lost it, a sign-in that finished
// first) still gets the after-sign-in steps.
TEST_F(RepoTest, BootWithAUserAndNoTokenRunsTheAfterSignInSteps) {
    // The user is set directly, so the calls expected below have no "GET api/me"; the rest match a
    // restored session.
    repo.setMe(model::decode<model::Me>(meJson()));
    run(repo.boot());
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() == 1; }));
    EXPECT_EQ(calls(), (QStringList{"GET api/version", "GET api/knowledge", "GET api/requests/active", "GET api/inbox",
                                    "GET api/events"}));
    EXPECT_TRUE(repo.booted());
}

TEST_F(RepoTest, BootWithAGoodTokenRestoresTheSessionStepByStep) {
    platform.token = QStringLiteral("t1");
    service.route("GET", "/api/version", Answer::json(503, "{}"));  // a failed version changes nothing
    service.route("GET", "/api/requests/active", Answer::json(200, requestJson(7)));
    service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8, 9})));
    run(repo.boot());

    // The stream's connection may reach the service after boot has returned, so the list of calls
    // is compared only once it is there.
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() == 1; }));
    EXPECT_EQ(calls(), kSessionRestored);
    for (const test::RecordedRequest& request : service.requests())
        EXPECT_EQ(request.header("Authorization"), "Bearer t1") << request.target.constData();
    EXPECT_TRUE(repo.booted());
    EXPECT_EQ(repo.version(), std::nullopt);
    EXPECT_EQ(repo.me(), model::decode<model::Me>(meJson()));
    EXPECT_TRUE(repo.knowledge().has_value());
    EXPECT_EQ(repo.active()->id, 7);
    EXPECT_EQ(repo.inbox().size(), 2);
}

// The version needs no token: it goes out while the keychain still reads the stored one. The
// service's calls still go one after another: the user's only once the version has answered.
TEST_F(RepoTest, BootAsksTheVersionWhileTheTokenLoadsThenOneCallAfterAnother) {
    service.route("GET", "/api/requests/active", Answer::json(200, requestJson(7)));
    // Keeps the version's answer back until releaseWrites, which lets the test look at boot while
    // that call is still open.
    service.holdPath("/api/version");
    QObject keychain;
    // Stands in for a slow keychain: the coroutine sleeps until the object's name changes, then
    // stores the token. It uses the test's locals by reference, so they and this function must
    // outlive the boot.
    std::function<QCoro::Task<>()> loadToken = [&]() -> QCoro::Task<> {
        async::Wait answered;
        answered.wakeOn(&keychain, &QObject::objectNameChanged);
        co_await answered;
        platform.token = QStringLiteral("t1");
    };
    QCoro::Task<> booting = repo.boot(loadToken);
    ASSERT_TRUE(test::runUntil([&] { return calls().contains("GET api/version"); }));

    keychain.setObjectName(QStringLiteral("answered"));
    ASSERT_TRUE(test::runUntil([&] { return platform.token.has_value(); }));
    // Gives boot a chance to act on the new token. Without this, the check that no second call
    // went out could pass merely because boot had not run yet.
    test::runQueued();
    EXPECT_EQ(calls(), QStringList{"GET api/version"});
    EXPECT_FALSE(repo.booted());

    service.releaseWrites();
    run(std::move(booting));
    EXPECT_TRUE(repo.booted());
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() == 1; }));
    EXPECT_EQ(calls(), kSessionRestored);
    EXPECT_EQ(repo.version(), model::decode<model::VersionInfo>(kVersionJson));
    EXPECT_EQ(repo.active()->id, 7);
}

// A rejected token is a final answer, so boot counts as done and not offline. The version, asked
// for first, is kept.
TEST_F(RepoTest, BootAnswered401ForgetsTheTokenAndShowsSignIn) {
    platform.token = QStringLiteral("stale");
    service.route("GET", "/api/me", Answer::json(401, R"({"error":"unauthorized","message":"Войдите"})"));
    run(repo.boot());
    EXPECT_EQ(calls(), (QStringList{"GET api/version", "GET api/me"}));
    EXPECT_EQ(repo.version(), model::decode<model::VersionInfo>(kVersionJson));
    EXPECT_EQ(platform.token, std::nullopt);
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_TRUE(repo.booted());
    EXPECT_FALSE(repo.offline());
}

TEST_F(RepoTest, BootThatCannotReachTheServiceIsOfflineUntilARetrySucceeds) {
    // A server error, a dropped connection and a 200 whose body cannot be read all count as not
    // reaching the service.
    const Answer failures[] = {Answer::json(500, "{}"), Answer::hangUp(), Answer::json(200, "not json")};
    for (const Answer& failure : failures) {
        platform.token = QStringLiteral("t1");
        service.route("GET", "/api/me", failure);
        run(repo.boot());
        EXPECT_TRUE(repo.offline());
        EXPECT_FALSE(repo.booted());
        // The token stays, unlike after a 401, so that a retry can still restore the session.
        EXPECT_EQ(platform.token, QStringLiteral("t1"));
        EXPECT_EQ(repo.me(), std::nullopt);
    }
    // Counted over all three failed boots: without a user none of the later steps may start.
    EXPECT_EQ(calls().count("GET api/knowledge"), 0);

    service.route("GET", "/api/me", Answer::json(200, meJson()));
    bool offlineClearedFirst = false;
    // Reads the state at the moment of the signal: offline must already be false while the user is
    // still unset, so the offline state is cleared before the user appears.
    QObject::connect(&repo, &Repo::offlineChanged, [&] { offlineClearedFirst = !repo.offline() && !repo.me(); });
    run(repo.boot());
    EXPECT_TRUE(offlineClearedFirst);
    EXPECT_FALSE(repo.offline());
    EXPECT_TRUE(repo.booted());
    EXPECT_TRUE(repo.me().has_value());
}

// The sign-in link arrives while boot still waits for the user of an old token; the service then
// rejects the old token, but the session the link opened must survive.
TEST_F(RepoTest, SignInLinkDuringBootKeepsItsNewSessionWhenTheOldTokenIsRejected) {
    platform.token = QStringLiteral("old");
    // The nonce matches the one in the link below, and the pending sign-in still has 60 seconds to
    // run.
    platform.pending = platform::PendingSignIn{QStringLiteral("n"), now.addSecs(60)};
    // The delay leaves time for the link's exchange to finish before the old token is rejected.
    service.route("GET", "/api/me", Answer::json(401, "{}").delayed(100));
    service.route("POST", "/api/auth/exchange", Answer::json(200, sessionJson("new", 5)));

    auto booting = repo.boot();
    // The link must come only after the old token's question has gone out; earlier, boot could ask
    // with the new token and the late rejection would not be tested.
    ASSERT_TRUE(test::runUntil([&] { return calls().contains("GET api/me"); }));
    run(repo.handleDeepLink(QStringLiteral("velmora://auth?code=c1&nonce=n")));
    EXPECT_EQ(platform.token, QStringLiteral("new"));
    run(std::move(booting));

    // The late 401 belongs to the old token, so it must clear neither the new token nor user 5,
    // who came with the exchange.
    EXPECT_EQ(platform.token, QStringLiteral("new"));
    EXPECT_EQ(repo.me()->id, 5);
    EXPECT_TRUE(repo.booted());
    EXPECT_FALSE(repo.offline());
}

}  // namespace
}  // namespace velmora::data
