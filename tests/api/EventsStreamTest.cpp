// The events stream over a real loopback socket: what is sent, what is delivered, how it ends.
#include "ApiFixture.h"

#include "async/TaskScope.h"
#include "model/Codec.h"
#include "support/EventLoop.h"

#include <QCoro/QCoroAsyncGenerator>

#include <functional>

namespace velmora::model {
// Sits in the namespace of the event type because googletest looks printers up there. A failed
// comparison then shows each event as its JSON instead of raw bytes.
void PrintTo(const SseEventDto& event, std::ostream* os) { *os << encode(event).toStdString(); }
}  // namespace velmora::model

namespace {

using namespace velmora;
using async::TaskScope;
using model::SseEventDto;
using test::Answer;

// Running is the start value and the one `ends()` waits to see replaced. The other three each
// stand for one way out of the collecting coroutine.
enum class End { Running, Completed, Failed, Cancelled };

// Runs one collector in `scope` and records what it got in `events`, `end` and `failure`, which
// the tests read once the event loop has moved on. The collector writes to those members through
// `this`, so `scope` is declared last: members are destroyed in reverse order, and the scope goes
// before anything its child could touch.
class EventsStream : public test::ApiFixture {
protected:
    // Collects `api` in a child of the scope. `take` runs for each event before the next is
    // asked for; it returns false to stop collecting.
    void collect(api::VelmoraApi& client, std::function<QCoro::Task<bool>()> take = {}) {
        // `take` is copied into the closure, while `client` is held by reference and must outlive
        // the collecting.
        scope.launch([this, &client, take]() -> QCoro::Task<> {
            try {
                QCORO_FOREACH(const SseEventDto& event, client.events()) {
                    // Stored before `take` runs, so `take` already counts the current event: at
                    // the first one `events.size()` is 1.
                    events.append(event);
                    if (take && !co_await take())
                        break;
                }
                // Reached when the stream runs out and also after the `break`, so a collector that
                // stops by itself counts as Completed too.
                end = End::Completed;
            } catch (const api::ApiException& e) {
                end = End::Failed;
                failure = e;
            } catch (const async::Cancelled&) {
                // Noted for the test, then thrown on, so that the scope still sees its child end
                // as cancelled.
                end = End::Cancelled;
                throw;
            }
        });
    }
    void collect() { collect(api); }

    // False means the wait gave up with the collector still running, which is why callers assert
    // it before reading the results.
    bool ends() {
        return test::runUntil([this] { return end != End::Running; });
    }

    QList<SseEventDto> events;
    End end = End::Running;
    std::optional<api::ApiException> failure;
    TaskScope scope;
};

TEST_F(EventsStream, ConnectsOnCollectionWithTheTokenOfThatMoment) {
    // A 204 ends the stream without an event, so `begin()` below returns without waiting for one.
    service.setFallback(Answer(204));
    auto stream = api.events();
    // A call makes its reply as it asks; none is made until the stream is collected.
    EXPECT_TRUE(network.findChildren<QNetworkReply*>().isEmpty());

    // Changed after `events()` returned but before collecting starts. "Bearer later" below
    // therefore proves that the token is read on connecting, not when the stream object is made.
    token = QStringLiteral("later");
    bool done = false;
    scope.launch([&]() -> QCoro::Task<> {
        co_await stream.begin();
        done = true;
    });
    ASSERT_TRUE(test::runUntil([&] { return done; }));

    ASSERT_EQ(service.requests().size(), 1);
    const auto& sent = service.requests().first();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.target, "/api/events");
    EXPECT_EQ(sent.header("Accept"), "text/event-stream");
    EXPECT_EQ(sent.header("Cache-Control"), "no-store");
    EXPECT_EQ(sent.header("Authorization"), "Bearer later");
    EXPECT_FALSE(sent.hasHeader("Last-Event-ID"));
    EXPECT_FALSE(sent.hasHeader("Content-Type"));
}

// One answer of the service with the events and the ending it must lead to. `error` and `status`
// are compared only when `end` is Failed; a status of 0 then means that the call got no usable
// answer.
struct StreamCase {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique in the table.
    const char* name;
    Answer answer;
    QList<SseEventDto> events;
    End end;
    QString error = {};  // the failure's error code, when it fails
    int status = 0;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class EventsStreamAnswers : public EventsStream, public testing::WithParamInterface<StreamCase> {};

TEST_P(EventsStreamAnswers, DeliverAndEndAsAnswered) {
    service.setFallback(GetParam().answer);
    collect();
    ASSERT_TRUE(ends());
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(end, GetParam().end);
    if (GetParam().end == End::Failed) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->status(), GetParam().status);
        EXPECT_EQ(failure->payload().error, GetParam().error);
    }
}

// The first case cuts one event inside its JSON and again between the CR and the LF of a line end,
// then sends a comment line and an event that is not JSON. Both of those are skipped without
// ending the stream, so two events remain. An error status keeps its number, with the code taken
// from the JSON body or built as "http_502" when the body is a page. A 200 of another type, or a
// 201, fails as "network" with status 0. Events that arrived whole before a cut are still
// delivered.
INSTANTIATE_TEST_SUITE_P(
    Answers, EventsStreamAnswers,
    testing::Values(
        StreamCase{"ChunksCutAnywhere",
                   Answer::eventStream()
                       .chunk("data: {\"type\":\"conn")
                       .chunk("ected\"}\r", 5)
                       .chunk("\n\r\n: ping\n\ndata: not json\n\n", 5)
                       .event(R"({"type":"me.updated",)"
                              "\n"
                              R"("requestId":5})",
                              5),
                   {{.type = "connected"}, {.type = "me.updated", .requestId = 5}},
                   End::Completed},
        StreamCase{"ServerClosesAfterThree",
                   Answer::eventStream()
                       .event(R"({"type":"a"})")
                       .event(R"({"type":"b"})", 5)
                       .event(R"({"type":"c"})", 5)
                       .framing(Answer::Framing::UntilClose),
                   {{.type = "a"}, {.type = "b"}, {.type = "c"}},
                   End::Completed},
        StreamCase{"MediaTypeParametersAllowed",
                   Answer(200).header("Content-Type", "text/event-stream; charset=utf-8").event(R"({"type":"a"})"),
                   {{.type = "a"}},
                   End::Completed},
        StreamCase{"NoContentCompletesAtOnce", Answer(204), {}, End::Completed},
        StreamCase{"UnauthorizedFails",
                   Answer::json(401, R"({"error":"unauthorized","message":"Войдите"})"),
                   {},
                   End::Failed,
                   "unauthorized",
                   401},
        StreamCase{"ErrorPageFails", Answer::text(502, "<html>", "text/html"), {}, End::Failed, "http_502", 502},
        StreamCase{
            "OtherContentTypeFails", Answer::text(200, "data: {\"type\":\"a\"}\n\n"), {}, End::Failed, "network"},
        StreamCase{"OtherSuccessFails",
                   Answer(201).header("Content-Type", "text/event-stream").event(R"({"type":"a"})"),
                   {},
                   End::Failed,
                   "network"},
        StreamCase{"CutMidEventFailsAfterTheWholeOnes",
                   Answer::eventStream().event(R"({"type":"a"})").chunk("data: {\"type\":\"b", 5).cut(),
                   {{.type = "a"}},
                   End::Failed,
                   "network"},
        StreamCase{"HangUpFails", Answer::hangUp(), {}, End::Failed, "network"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsStream, CancelClosesTheConnection) {
    // The service never closes this connection itself, so a count of zero open connections can
    // only come from the client's side.
    service.setFallback(Answer::eventStream().event(R"({"type":"connected"})").keepOpen());
    collect();
    ASSERT_TRUE(test::runUntil([&] { return !events.isEmpty(); }));

    scope.cancel();

    // Checked without running the event loop in between: `cancel()` has to end the collector
    // before it returns. The service notices the closed socket only once the loop runs, hence the
    // wait below.
    EXPECT_EQ(end, End::Cancelled);
    EXPECT_TRUE(test::runUntil([&] { return service.openConnections() == 0; }));
}

TEST_F(EventsStream, CollectorThatStopsClosesTheConnection) {
    service.setFallback(Answer::eventStream().event(R"({"type":"a"})").event(R"({"type":"b"})").keepOpen());
    collect(api, []() -> QCoro::Task<bool> { co_return false; });
    ASSERT_TRUE(ends());
    // The service sent two events, but the second must not reach a collector that refused after
    // the first.
    EXPECT_EQ(events.size(), 1);
    EXPECT_TRUE(test::runUntil([&] { return service.openConnections() == 0; }));
}

TEST_F(EventsStream, SlowCollectorLosesAndReordersNothing) {
    constexpr int kCount = 3000;  // well beyond what the client reads ahead
    QByteArray burst;
    // `requestId` doubles as a sequence number, so a lost, repeated or swapped event shows up at
    // its index in the last loop.
    for (int i = 0; i < kCount; ++i)
        burst += R"(data: {"type":"track.point","requestId":)" + QByteArray::number(i) + "}\n\n";
    service.setFallback(Answer::eventStream().chunk(burst));
    collect(api, [this]() -> QCoro::Task<bool> {
        // Pauses at events 500, 1000 and so on up to 3000, six times in all, while the rest of the
        // burst is already on its way.
        if (events.size() % 500 == 0)
            co_await TaskScope::delay(2);
        co_return true;
    });
    ASSERT_TRUE(ends());
    EXPECT_EQ(end, End::Completed);
    // Asserted rather than expected, because the loop below indexes `events` up to `kCount`.
    ASSERT_EQ(events.size(), kCount);
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(events[i].requestId, i);
}

TEST_F(EventsStream, SilenceBeyondTheWholeRequestLimitKeepsTheStream) {
    // Only the whole-request limit is short. The event is delayed by 100, well past the 20, so a
    // stream bound by that limit would end as Failed with no event.
    auto client = apiWith(api::CallLimits{.wholeRequestMs = 20, .connectMs = 10000});
    service.setFallback(Answer::eventStream().event(R"({"type":"late"})", 100));
    collect(client);
    ASSERT_TRUE(ends());
    EXPECT_EQ(end, End::Completed);
    EXPECT_EQ(events, QList<SseEventDto>{{.type = "late"}});
}

}  // namespace
