#include "data/RepoFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace velmora::data {
namespace {

using test::Answer;

class RepoLinkTest : public RepoTest {
protected:
    RepoLinkTest() {
        platform.pending = platform::PendingSignIn{QStringLiteral("n1"), now.addSecs(60)};
        service.route("POST", "/api/auth/exchange", Answer::json(200, sessionJson("s1", 5)));
    }

    void open(const char* uri) { run(repo.handleDeepLink(QString::fromUtf8(uri))); }
};

TEST_F(RepoLinkTest, SignInLinkOfThePendingSignInOpensTheSession) {
    open("velmora://auth?code=c%2B1&nonce=n1&next=map");
    ASSERT_TRUE(test::runUntil([&] { return eventConnections() == 1; }));
    EXPECT_EQ(calls(), (QStringList{"POST api/auth/exchange", "GET api/knowledge", "GET api/requests/active",
                                    "GET api/inbox", "GET api/events"}));
    EXPECT_EQ(service.requests()[0].body, R"({"code":"c+1","client":"ios"})");
    EXPECT_EQ(platform.token, QStringLiteral("s1"));
    EXPECT_EQ(repo.me()->id, 5);
    EXPECT_EQ(platform.pending, std::nullopt);

    open("velmora://auth?code=c2&nonce=n1");  // the sign-in is used up
    EXPECT_EQ(calls().count("POST api/auth/exchange"), 1);
}

// The service's link back carries only the code, and any page or program may hand over a code
// issued for someone else's account: its account is named and kept only once the user confirms it,
// and the user's own link still gets through meanwhile.
TEST_F(RepoLinkTest, ALinkWithoutTheNonceSignsInOnlyOnceTheUserConfirmsItsAccount) {
    service.route("POST", "/api/auth/exchange",
                  Answer::json(200, R"({"token":"foreign","user":{"id":9,"displayName":"Мария"}})"));
    open("velmora://auth?code=someone-elses");
    ASSERT_TRUE(repo.signInToConfirm());
    EXPECT_EQ(repo.signInToConfirm()->displayName, QStringLiteral("Мария"));
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_EQ(platform.token, std::nullopt);
    EXPECT_TRUE(platform.tokenWrites.isEmpty());
    EXPECT_EQ(calls(), QStringList{"POST api/auth/exchange"});
    EXPECT_TRUE(platform.pending) << "the user's own sign-in still waits for its link";

    repo.declineSignIn();
    EXPECT_EQ(repo.signInToConfirm(), std::nullopt);
    EXPECT_EQ(repo.me(), std::nullopt);

    // The user's own link, which carries no nonce either.
    service.route("POST", "/api/auth/exchange", Answer::json(200, sessionJson("s1", 5)));
    open("velmora://auth?code=mine");
    ASSERT_TRUE(repo.signInToConfirm());
    EXPECT_EQ(repo.signInToConfirm()->id, 5);
    run(repo.confirmSignIn());
    EXPECT_EQ(repo.signInToConfirm(), std::nullopt);
    EXPECT_EQ(platform.token, QStringLiteral("s1"));
    EXPECT_EQ(repo.me()->id, 5);
    EXPECT_EQ(platform.pending, std::nullopt);
}

// The question names one account and no other link changes it: a further link without the sign-in's
// nonce, while the first one's account is on its way or asked about, is refused with a word and
// spends no code at the service. The user's own link, with the nonce, still signs in, and the
// question goes with it.
TEST_F(RepoLinkTest, AFurtherLinkNeverChangesTheAccountAskedAbout) {
    service.route("POST", "/api/auth/exchange",
                  Answer::json(200, R"({"token":"foreign","user":{"id":9,"displayName":"Алексей"}})"));
    QSignalSpy refused(&repo, &Repo::signInLinkRefused);
    service.holdWrites();
    QCoro::Task<> first = repo.handleDeepLink(QStringLiteral("velmora://auth?code=first"));
    ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
    open("velmora://auth?code=while-on-its-way");
    service.releaseWrites();
    run(std::move(first));
    ASSERT_TRUE(repo.signInToConfirm());
    open("velmora://auth?code=while-asked");

    EXPECT_EQ(refused.count(), 2);
    EXPECT_EQ(calls(), QStringList{"POST api/auth/exchange"});
    EXPECT_EQ(service.requests()[0].body, R"({"code":"first","client":"ios"})");
    EXPECT_EQ(repo.signInToConfirm()->id, 9);

    service.route("POST", "/api/auth/exchange", Answer::json(200, sessionJson("s1", 5)));
    open("velmora://auth?code=mine&nonce=n1");
    EXPECT_EQ(repo.me()->id, 5);
    EXPECT_EQ(repo.signInToConfirm(), std::nullopt);
    EXPECT_EQ(refused.count(), 2);
}

TEST_F(RepoLinkTest, SignInLinkIsIgnoredUnlessThisClientIsWaitingForIt) {
    const struct {
        const char* name;
        std::optional<qint64> pendingForSecs;  // none: no sign-in started
        bool signedIn;
        const char* uri;
    } refused[] = {
        {"no sign-in started", std::nullopt, false, "velmora://auth?code=c1"},
        {"sign-in expired", -1, false, "velmora://auth?code=c1"},
        {"someone signed in", 60, true, "velmora://auth?code=c1"},
        {"no code", 60, false, "velmora://auth?state=1"},
        {"empty code", 60, false, "velmora://auth?code=&x=1"},
        {"other host", 60, false, "velmora://authx?code=c1"},
    };
    for (const auto& c : refused) {
        platform.pending.reset();
        if (c.pendingForSecs) {
            platform.pending = platform::PendingSignIn{QStringLiteral("n1"), now.addSecs(*c.pendingForSecs)};
        }
        repo.setMe(c.signedIn ? std::optional(model::decode<model::Me>(meJson(2))) : std::nullopt);
        platform.token = QStringLiteral("mine");
        open(c.uri);
        EXPECT_TRUE(calls().isEmpty()) << c.name;
        EXPECT_EQ(platform.token, QStringLiteral("mine")) << c.name;
        EXPECT_EQ(repo.me() ? repo.me()->id : 0, c.signedIn ? 2 : 0) << c.name;
    }
}

TEST_F(RepoLinkTest, SignInLinkThatNamesANonceMustNameThePendingOne) {
    const char* const refused[] = {"velmora://auth?code=c1&nonce=n2",
                                   "velmora://auth?code=c1&nonce=", "velmora://auth?code=c1&nonce=N1",
                                   "velmora://auth?code=c1&nonce=n1%20"};
    for (const char* uri : refused) {
        open(uri);
        EXPECT_TRUE(calls().isEmpty()) << uri;
        // Still waiting: a stray link does not use up the sign-in it does not answer.
        EXPECT_EQ(platform.pending, (platform::PendingSignIn{QStringLiteral("n1"), now.addSecs(60)})) << uri;
    }
    open("velmora://auth?nonce=n1&code=c1");
    EXPECT_EQ(calls().value(0), "POST api/auth/exchange");
    EXPECT_EQ(platform.token, QStringLiteral("s1"));
    EXPECT_EQ(platform.pending, std::nullopt);
}

TEST_F(RepoLinkTest, SignInThatFailsOrBringsNoTokenWritesNothing) {
    const Answer answers[] = {Answer::json(200, sessionJson(nullptr, 5)), Answer::json(400, "{}"), Answer::hangUp()};
    for (const Answer& answer : answers) {
        platform.pending = platform::PendingSignIn{QStringLiteral("n1"), now.addSecs(60)};
        service.route("POST", "/api/auth/exchange", answer);
        open("velmora://auth?code=c1");
        EXPECT_EQ(platform.token, std::nullopt);
        EXPECT_EQ(repo.me(), std::nullopt);
    }
    EXPECT_FALSE(calls().contains("GET api/knowledge"));
}

// Whose request it is is decided when the shell opens it, by the user's role then.
TEST_F(RepoLinkTest, RequestLinkLeavesItsIdForTheShell) {
    open("velmora://request/42?from=notification");
    EXPECT_EQ(repo.pendingRequest(), LinkedRequest{.id = 42});

    repo.clearPendingRequest();
    open("velmora://request/42x");
    open("velmora://request/../inbox");
    EXPECT_EQ(repo.pendingRequest(), std::nullopt);
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(RepoLinkTest, ShareLinkAsksTheServiceForTheTokenAlone) {
    service.route("GET", "/api/r/tok-1", Answer::json(200, requestJson(7, "open", /*mine=*/false)));
    service.route("GET", "/api/r/mine", Answer::json(200, requestJson(9, "open", /*mine=*/true)));
    service.route("GET", "/api/r/gone", Answer::json(404, R"({"error":"not_found","message":"Нет"})"));

    open("https://velmora.example/r/tok-1?utm=x#top");
    EXPECT_EQ(repo.pendingRequest(), (LinkedRequest{.id = 7, .share = QStringLiteral("tok-1")}));
    open("https://velmora.example/r/mine");
    EXPECT_EQ(repo.pendingRequest(), (LinkedRequest{.id = 9}));
    open("https://velmora.example/r/gone");
    open("https://velmora.example/r/..");
    EXPECT_EQ(repo.pendingRequest(), (LinkedRequest{.id = 9}));
    EXPECT_EQ(calls(), (QStringList{"GET api/r/tok-1", "GET api/r/mine", "GET api/r/gone"}));
}

TEST_F(RepoLinkTest, TelegramSignInRemembersACryptographicNonceForTenMinutes) {
    platform.pending.reset();
    const QString first = repo.beginTelegramSignIn();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9]{16}$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(platform.pending, (platform::PendingSignIn{first, now.addSecs(600)}));
    EXPECT_NE(repo.beginTelegramSignIn(), first);

    now = now.addSecs(601);
    open("velmora://auth?code=c1");
    EXPECT_TRUE(calls().isEmpty());
}

}  // namespace
}  // namespace velmora::data
