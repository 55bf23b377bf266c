// The events loop under every way its stream can go wrong: the whole events before the fault reach
// their watchers in order, the session is left as it was, and the loop connects again after its
// delay, where the greeting's refresh catches up with whatever happened meanwhile.
#include "faults/ServiceFaults.h"

#include "api/SseReader.h"
#include "data/RepoFixture.h"
#include "support/RunTask.h"

namespace velmora::data {
namespace {

using test::Answer;

constexpr int kReconnectMs = 20;
// Long enough that a keep-alive a third of it apart still comes first when a loaded machine holds the
// test's one thread for a second: the fake service's timers and the stream's idle limit share it.
constexpr int kIdleMs = 2000;
// The calls around the stream must be answered in time however loaded the machine; only an error
// body that never ends runs into it.
constexpr int kWholeRequestMs = 5000;

struct StreamFault {
    const char* name;
    Answer answer;
    QStringList delivered;  // the event types that come through before the stream is given up
};

void PrintTo(const StreamFault& fault, std::ostream* os) { *os << fault.name; }

Answer typed(QByteArrayView type) { return Answer::eventStream().event(R"({"type":")" + type.toByteArray() + "\"}"); }

QList<StreamFault> streamFaults() {
    const QByteArray halfEvent = "data: {\"type\":\"half";
    constexpr qsizetype kLimit = api::SseReader::kMaxEventBytes;
    // Both would come through whole were they let in: a comment, and a record spread over lines of
    // blanks, each line well under the limit.
    const QByteArray longComment = ": " + QByteArray(kLimit, 'x') + "\n\n";
    QByteArray longEvent = "data: {\"type\":\"long\"\n";
    for (qsizetype held = 0; held <= kLimit; held += 64 * 1024)
        longEvent += "data:" + QByteArray(64 * 1024, ' ') + '\n';
    longEvent += "data: }\n\n";
    return {
        {"CutMidEvent", typed("first").chunk(halfEvent, 5).cut(), {"first"}},
        {"ResetMidEvent", typed("first").chunk(halfEvent, 5).reset(), {"first"}},
        {"HungUp", Answer::hangUp(), {}},
        {"NotHttp", Answer::raw("garbage\r\n\r\n"), {}},
        {"ServerErrorWithBody", Answer::json(500, R"({"error":"internal","message":"Сбой"})"), {}},
        {"ServerErrorBare", Answer(503), {}},
        {"WrongContentType", Answer::text(200, "data: {\"type\":\"first\"}\n\n"), {}},
        {"GarbageLinesAmongEvents",
         typed("first")
             .chunk("garbage without a colon\n\x01\xFF\xFE: binary\nretry: soon\nid\nevent: x\n\n", 5)
             .chunk("data: [1,2]\n\ndata: {\"type\":\n\ndata:\n\n: a comment\n\n", 5)
             .event(R"({"type":"second"})", 5)
             .cut(),
         {"first", "second"}},
        {"LineOverTheLimit", typed("first").chunk(longComment, 5).event(R"({"type":"after"})").cut(), {"first"}},
        {"EventOverTheLimit", typed("first").chunk(longEvent, 5).event(R"({"type":"after"})").cut(), {"first"}},
        {"DeepEventAmongEvents",
         typed("first").event(test::deepDocument(), 5).event(R"({"type":"after"})", 5).cut(),
         {"first", "after"}},
        {"SilentAfterAnEvent", typed("first").keepOpen(), {"first"}},
        {"SilentBeforeAnswering", Answer::silence(), {}},
    };
}

class EventsFaults : public testing::TestWithParam<StreamFault>, protected test::RepoHarness {
protected:
    EventsFaults()
        : RepoHarness(RepoOptions{.reconnectDelayMs = kReconnectMs},
                      api::CallLimits{.wholeRequestMs = kWholeRequestMs, .connectMs = 2000, .streamIdleMs = kIdleMs}) {
        service.route("GET", "/api/me", Answer::json(200, meJson(1)));
        service.route("GET", "/api/knowledge", Answer::json(200, kKnowledgeJson));
        service.route("GET", "/api/requests/active", Answer::json(200, requestJson(7)));
        service.route("GET", "/api/inbox", Answer::json(200, inboxJson({8})));
        // Later connections greet and then keep quiet, their keep-alive comments aside.
        Answer greeting = typed("connected");
        for (int i = 1; i <= 20; ++i)
            greeting.chunk(": keep-alive\n\n", kIdleMs / 3);
        service.setFallback(greeting.keepOpen());
    }

    QStringList paths() const {
        QStringList out;
        for (const auto& r : service.requests())
            out << QString::fromUtf8(r.method + ' ' + r.path());
        return out;
    }
};

TEST_P(EventsFaults, WholeEventsReachTheirWatchersAndTheLoopConnectsAgain) {
    QStringList received;
    QObject::connect(&repo, &Repo::eventReceived, [&](const model::SseEventDto& e) { received << e.type; });
    service.enqueue(GetParam().answer);
    platform.token = QStringLiteral("t1");
    test::runTask(repo.boot());
    const model::Me me = *repo.me();
    ASSERT_TRUE(test::runUntil([&] { return received.contains("connected"); }));

    // The greeting of the new connection refreshes what the lost stream might have announced.
    const auto afterReconnect = [&] { return paths().mid(paths().lastIndexOf("GET /api/events")); };
    ASSERT_TRUE(test::runUntil([&] { return afterReconnect().contains("GET /api/inbox"); }))
        << paths().join(", ").toStdString();
    EXPECT_TRUE(afterReconnect().contains("GET /api/requests/active"));
    EXPECT_EQ(received, GetParam().delivered + QStringList{"connected"});
    // Two connections; Qt itself sends the request again when a connection is reset mid-answer.
    EXPECT_GE(paths().count("GET /api/events"), 2) << paths().join(", ").toStdString();
    EXPECT_EQ(platform.token, QStringLiteral("t1"));
    EXPECT_EQ(repo.me(), me);
    EXPECT_EQ(repo.active()->id, 7);
}

INSTANTIATE_TEST_SUITE_P(Matrix, EventsFaults, testing::ValuesIn(streamFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

class EventsRejected : public EventsFaults {};

// The service no longer knows the session, and its 401 to the stream comes with a body that never
// ends: the session ends as any 401 ends it, and the loop does not connect again.
TEST_F(EventsRejected, AnUnauthorizedStreamWithAnEndlessBodyEndsTheSession) {
    service.enqueue(Answer(401).header("Content-Type", "application/json").chunk(R"({"error":)").keepOpen());
    service.route("GET", "/api/me", Answer::json(401, R"({"error":"unauthorized"})"));
    platform.token = QStringLiteral("t1");
    repo.setMe(model::decode<model::Me>(meJson(1)));
    test::runTask(repo.afterLogin());
    ASSERT_TRUE(test::runUntil([&] { return !repo.me(); })) << paths().join(", ").toStdString();
    EXPECT_TRUE(repo.sessionRejected());
    EXPECT_EQ(platform.token, std::nullopt);
    const qsizetype connections = replies.started("/api/events");
    test::runPastTimers(kReconnectMs);
    EXPECT_EQ(replies.started("/api/events"), connections) << "no reconnecting once the session ended";
}

class EventsKeepAlive : public EventsFaults {};

TEST_F(EventsKeepAlive, AQuietStreamWithKeepAlivesIsKeptAndItsLateEventArrives) {
    Answer quiet = typed("first");
    for (int i = 0; i < 12; ++i)
        quiet.chunk(": keep-alive\n\n", kIdleMs / 3);  // quiet for four idle limits in all
    service.enqueue(quiet.event(R"({"type":"late"})").keepOpen());
    QStringList received;
    QObject::connect(&repo, &Repo::eventReceived, [&](const model::SseEventDto& e) { received << e.type; });
    platform.token = QStringLiteral("t1");
    test::runTask(repo.boot());
    ASSERT_TRUE(test::runUntil([&] { return received.contains("late"); }));
    EXPECT_EQ(received, (QStringList{"first", "late"}));
    EXPECT_EQ(paths().count("GET /api/events"), 1);
}

}  // namespace
}  // namespace velmora::data
