/*
 * Supplies the canned answers of a fake service and the fixture that drives the repository against
 * it. The constructor routes each path the sign-in steps ask for, signIn() then stores a token and
 * a user and runs those steps, and a test reads the recorded requests back as short strings. A
 * test that needs another answer routes the same path again before making the call.
 */
#include "data/RepoFixture.h"

#include "support/RunTask.h"

#include <QCoro/QCoroTask>

namespace velmora::data {

// The hash matches the one in kKnowledgeJson, so the two bodies agree on the knowledge version.
const QByteArray kVersionJson = R"({"version":"1.4.0","knowledgeHash":"k1","env":"test"})";
const QByteArray kKnowledgeJson =
    R"({"hash":"k1","failures":[],"equipment":[],"readiness":[],"checklists":[],"rewards":[],)"
    R"("waveParams":{"city":{"waves":[],"speedKmh":40.0},"rural":{"waves":[],"speedKmh":60.0}}})";

QByteArray meJson(qint64 id) { return QStringLiteral(R"({"id":%1,"displayName":"Ирина"})").arg(id).toUtf8(); }

QByteArray requestJson(qint64 id, const char* state, bool mine, bool chosenHelper) {
    // The id fills %1 first, then one call fills %2 to %4 together.
    return QStringLiteral(R"({"id":%1,"state":"%2","wave":1,"point":{"lat":55.75,"lon":37.61},)"
                          R"("pointIsExact":true,"description":"Не заводится","aiCard":{},)"
                          R"("vehicle":{"make":"Lada","model":"Vesta","color":"белый","plate":"А001АА77"},)"
                          R"("requesterName":"Ирина","createdAt":"2026-12-15T03:00:00Z",)"
                          R"("isMine":%3,"isChosenHelper":%4})")
        .arg(id)
        .arg(QString::fromLatin1(state), mine ? u"true" : u"false", chosenHelper ? u"true" : u"false")
        .toUtf8();
}

// An empty list gives "[]", and each entry is an open request of someone else in wave 1.
QByteArray inboxJson(std::initializer_list<qint64> requestIds) {
    QByteArrayList items;
    for (const qint64 id : requestIds) {
        items << R"({"request":)" + requestJson(id, "open", false) + R"(,"wave":1})";
    }
    return '[' + items.join(',') + ']';
}

// A null token leaves the whole field out, so (nullptr, 5) gives an object with only "user".
QByteArray sessionJson(const char* token, qint64 userId) {
    const QByteArray tokenField = token ? QByteArray(R"("token":")") + token + R"(",)" : QByteArray();
    return '{' + tokenField + R"("user":)" + meJson(userId) + '}';
}

test::Answer eventStream(std::initializer_list<QByteArray> eventTypes, bool cut) {
    test::Answer answer = test::Answer::eventStream();
    for (const QByteArray& type : eventTypes) {
        answer.event(R"({"type":")" + type + R"(","requestId":7})");
    }
    return std::move(cut ? answer.cut() : answer.keepOpen());
}

// The clock is read only once the test runs, when `now` exists.
RepoTest::RepoTest()
    : RepoHarness(RepoOptions{.reconnectDelayMs = kReconnectMs, .now = [this] { return now; }}, api::CallLimits{}) {
    service.route("GET", "/api/version", test::Answer::json(200, kVersionJson));
    service.route("GET", "/api/me", test::Answer::json(200, meJson()));
    service.route("GET", "/api/knowledge", test::Answer::json(200, kKnowledgeJson));
    service.route("GET", "/api/requests/active", test::Answer(204));
    service.route("GET", "/api/inbox", test::Answer::json(200, "[]"));
    service.route("POST", "/api/auth/logout", test::Answer(204));
    // No route names /api/events, so the events connection ends up at this fallback.
    service.setFallback(eventStream({}));
}

void RepoTest::run(QCoro::Task<> task) { test::runTask(std::move(task)); }

QStringList RepoTest::calls() const { return callsSince(0); }

// Pass a count of requests taken earlier; it must not exceed the present count, as sliced()
// requires.
QStringList RepoTest::callsSince(qsizetype first) const {
    QStringList out;
    for (const auto& request : service.requests().sliced(first)) {
        out << QString::fromUtf8(request.method + ' ' + request.path().mid(1));
    }
    return out;
}

qsizetype RepoTest::eventConnections() const { return calls().count(QStringLiteral("GET api/events")); }

// The token is stored before the steps run, because their calls are signed with it.
void RepoTest::signIn() {
    platform.token = QStringLiteral("t1");
    repo.setMe(model::decode<model::Me>(meJson()));
    run(repo.afterLogin());
}

}  // namespace velmora::data
