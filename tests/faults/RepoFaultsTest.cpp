// The repository under every fault of the service: what it held stays as it was, the stored token is
// forgotten only by boot's own 401, and the session carries on once the service answers again.
#include "faults/ServiceFaults.h"

#include "data/RepoFixture.h"
#include "support/RunTask.h"

#include <functional>

namespace velmora::data {
namespace {

using test::Answer;
using test::Fault;

// What the repository holds, bar the device's own position.
struct Held {
    std::optional<model::Me> me;
    std::optional<model::RequestDto> active;
    QList<model::InboxItem> inbox;
    std::optional<geo::Knowledge> knowledge;
    std::optional<data::LinkedRequest> pendingRequest;
    std::optional<model::SseEventDto> events;
    bool booted = false;
    bool offline = false;
    std::optional<QString> token;
};

struct Route {
    QByteArray method;
    QByteArray path;
};

// An operation of the repository and the exchanges it makes.
struct Operation {
    const char* name;
    std::function<QCoro::Task<>(Repo&)> run;
    QList<Route> routes;
    bool readsNone = false;  // its call reads an empty answer as none
};

const QList<Operation>& operations() {
    static const QList<Operation> all = {
        {"refreshMe", [](Repo& r) { return r.refreshMe(); }, {{"GET", "/api/me"}}},
        {"refreshActive", [](Repo& r) { return r.refreshActive(); }, {{"GET", "/api/requests/active"}}, true},
        {"refreshInbox", [](Repo& r) { return r.refreshInbox(); }, {{"GET", "/api/inbox"}}},
        {"streamPoint",
         [](Repo& r) {
             return r.streamPoint({55.7, 37.6}, 30);
         },
         {{"PUT", "/api/me/presence"}, {"POST", "/api/requests/7/track"}}},
        {"registerPush", [](Repo& r) { return r.registerPush(); }, {{"POST", "/api/me/device-token"}}},
        {"shareLink",
         [](Repo& r) { return r.handleDeepLink(QStringLiteral("https://velmora.example/r/tok")); },
         {{"GET", "/api/r/tok"}}},
    };
    return all;
}

class RepoFaults : public testing::TestWithParam<Fault>, protected test::RepoHarness {
protected:
    RepoFaults()
        : RepoHarness(RepoOptions{.reconnectDelayMs = 20, .now = [this] { return now; }},
                      api::CallLimits{.wholeRequestMs = test::wholeRequestMs(GetParam()), .connectMs = 2000}) {
        service.route("GET", "/api/version", Answer::json(200, kVersionJson));
        service.route("GET", "/api/me", Answer::json(200, meJson(1)));
        service.route("GET", "/api/knowledge", Answer::json(200, kKnowledgeJson));
        service.route("GET", "/api/requests/active",
                      Answer::json(200, requestJson(7, "open", /*mine=*/false, /*chosenHelper=*/true)));
        service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8, 9})));
        service.route("GET", "/api/events", eventStream({"message.new"}));
        service.route("POST", "/api/auth/logout", Answer(204));
        platform.push = true;
        platform.deviceToken = QStringLiteral("device");
    }

    // Signed in with a user, an active request, an inbox, a route waiting to be opened and an event.
    void startSession() {
        platform.token = QStringLiteral("t1");
        test::runTask(repo.boot());
        test::runTask(repo.handleDeepLink(QStringLiteral("velmora://request/5")));
        ASSERT_TRUE(test::runUntil([&] { return repo.events().has_value(); }));
        ASSERT_TRUE(repo.me() && repo.active() && repo.inbox().size() == 2 && repo.pendingRequest());
    }

    Held held() const {
        return {repo.me(),     repo.active(), repo.inbox(),   repo.knowledge(), repo.pendingRequest(),
                repo.events(), repo.booted(), repo.offline(), platform.token};
    }

    qsizetype eventConnections() const {
        return std::count_if(service.requests().begin(), service.requests().end(),
                             [](const test::RecordedRequest& r) { return r.path() == "/api/events"; });
    }

    void fail(const QList<Route>& routes) {
        for (const Route& r : routes)
            service.route(r.method, r.path, *GetParam().answer);
    }

    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::UTC);
};

void expectSame(const Held& before, const Held& after) {
    EXPECT_EQ(after.me, before.me);
    EXPECT_EQ(after.active, before.active);
    EXPECT_EQ(after.inbox, before.inbox);
    EXPECT_EQ(after.knowledge, before.knowledge);
    EXPECT_EQ(after.pendingRequest, before.pendingRequest);
    EXPECT_EQ(after.events, before.events);
    EXPECT_EQ(after.booted, before.booted);
    EXPECT_EQ(after.offline, before.offline);
    EXPECT_EQ(after.token, before.token);
}

TEST_P(RepoFaults, AFailedOperationLeavesTheSessionAsItWas) {
    startSession();
    const qsizetype streams = eventConnections();
    for (const Operation& operation : operations()) {
        SCOPED_TRACE(operation.name);
        const Held before = held();
        fail(operation.routes);
        EXPECT_NO_THROW(test::runTask(operation.run(repo)));
        Held expected = before;
        if (GetParam().meansNone && operation.readsNone)
            expected.active = std::nullopt;  // an empty answer there is news: no request is active
        expectSame(expected, held());
    }
    EXPECT_EQ(eventConnections(), streams);  // the events stream was left alone

    // Once the service answers again the same session picks up what changed.
    service.route("GET", "/api/me", Answer::json(200, meJson(2)));
    test::runTask(repo.refreshMe());
    EXPECT_EQ(repo.me()->id, 2);
    EXPECT_EQ(platform.token, QStringLiteral("t1"));
}

TEST_P(RepoFaults, BootForgetsTheTokenOnlyForItsOwn401) {
    platform.token = QStringLiteral("t1");
    fail({{"GET", "/api/version"}, {"GET", "/api/me"}});
    test::runTask(repo.boot());
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_EQ(repo.knowledge(), std::nullopt);
    if (GetParam().status == 401) {
        EXPECT_EQ(platform.token, std::nullopt);
        EXPECT_TRUE(repo.booted());
        EXPECT_FALSE(repo.offline());
    } else {
        EXPECT_EQ(platform.token, QStringLiteral("t1"));
        EXPECT_FALSE(repo.booted());
        EXPECT_TRUE(repo.offline());
    }
}

TEST_P(RepoFaults, AFailedSignInLinkSignsNobodyIn) {
    platform.pending = platform::PendingSignIn{QStringLiteral("n1"), now.addSecs(60)};
    fail({{"POST", "/api/auth/exchange"}});
    test::runTask(repo.handleDeepLink(QStringLiteral("velmora://auth?code=c1&nonce=n1")));
    EXPECT_EQ(platform.token, std::nullopt);
    EXPECT_TRUE(platform.tokenWrites.isEmpty());
    EXPECT_EQ(repo.me(), std::nullopt);
    // The exchange alone (Qt sends it again after a hang-up), and no after-sign-in step.
    for (const test::RecordedRequest& r : service.requests())
        EXPECT_EQ(r.path(), "/api/auth/exchange");
}

TEST_P(RepoFaults, LogoutSignsOutWhateverTheServiceAnswers) {
    startSession();
    fail({{"POST", "/api/auth/logout"}});
    test::runTask(repo.logout());
    EXPECT_EQ(platform.token, std::nullopt);
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_EQ(repo.active(), std::nullopt);
    EXPECT_TRUE(repo.inbox().isEmpty());
}

QList<Fault> faultsWhere(bool unauthorized) {
    QList<Fault> faults = test::answeredFaults();
    faults.removeIf([unauthorized](const Fault& f) { return (f.status == 401) != unauthorized; });
    return faults;
}

// A 401 is no failure the session outlives: it ends the session, below.
INSTANTIATE_TEST_SUITE_P(Matrix, RepoFaults, testing::ValuesIn(faultsWhere(false)),
                         [](const auto& info) { return std::string(info.param.name); });

class Unauthorized : public RepoFaults {};

// However large or bare its body, a 401 is the service no longer knowing the session: boot takes it
// for that rather than for being offline, and a call while signed in ends the session.
TEST_P(Unauthorized, EndsTheSessionWhateverItsBody) {
    platform.token = QStringLiteral("t1");
    fail({{"GET", "/api/me"}});
    test::runTask(repo.boot());
    EXPECT_EQ(platform.token, std::nullopt);
    EXPECT_TRUE(repo.booted());
    EXPECT_FALSE(repo.offline());

    service.route("GET", "/api/me", Answer::json(200, meJson(1)));
    startSession();
    fail({{"GET", "/api/inbox"}});
    EXPECT_NO_THROW(test::runTask(repo.refreshInbox()));
    ASSERT_TRUE(test::runUntil([&] { return !repo.me(); }));
    EXPECT_TRUE(repo.sessionRejected());
    EXPECT_EQ(platform.token, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Matrix, Unauthorized, testing::ValuesIn(faultsWhere(true)),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::data
