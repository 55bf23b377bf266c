// A 401 or 407 that Qt lost with a connection closed before the body was whole: what the client asks
// the service again, which answers it takes, and that calls failing together ask once.
#include "ApiFixture.h"

#include <vector>

namespace velmora::test {
namespace {

// Qt may lose the status of a 401 or 407 cut short, or hand it over with the close, by the timing of
// the two; one whose body never ends it loses always, once the call's limit takes it down.
Answer unending(int status) {
    return Answer(status)
        .header("Content-Type", "application/json")
        .chunk(R"({"error":"unauthorized","message":")" + QByteArray(1000, 'x'))
        .framing(Answer::Framing::Length)
        .cut(1000)
        .keepOpen();
}

// Short enough for the tests to wait out, and ample for a HEAD over loopback (its share is 666 ms).
constexpr api::CallLimits kLimits{.wholeRequestMs = 2000, .connectMs = 2000};

QList<QByteArray> methods(const FakeService& service) {
    QList<QByteArray> out;
    for (const RecordedRequest& r : service.requests())
        out << r.method;
    return out;
}

class WithheldStatus : public ApiFixture {};

// A GET asks again by a HEAD of its own target, query and all, whose answer ends with its headers;
// where the service serves no HEAD, by the GET once more. The question keeps within the call's whole
// limit: an answer that would come after it is not waited for.
TEST_F(WithheldStatus, AGetAsksItsOwnTargetByHead) {
    const struct {
        const char* name;
        Answer head;
        std::optional<Answer> again;  // what the GET asked once more answers
        int status;                   // 0: the network failure
        QList<QByteArray> methods;
    } cases[] = {
        {"the head tells", Answer(401), std::nullopt, 401, {"GET", "HEAD"}},
        // Asked while a third of the call's limit is left, the head must answer within it.
        {"the head tells in time", Answer(401).delayed(200), std::nullopt, 401, {"GET", "HEAD"}},
        {"the head would tell past the call's limit", Answer(401).delayed(1000), std::nullopt, 0, {"GET", "HEAD"}},
        {"the session holds", Answer(200), std::nullopt, 0, {"GET", "HEAD"}},
        {"lost as well", Answer::silence(), std::nullopt, 0, {"GET", "HEAD"}},
        {"no head served", Answer(405), Answer::json(401, R"({"error":"unauthorized"})"), 401, {"GET", "HEAD", "GET"}},
        {"no head, and the get lost again", Answer(501), unending(401), 0, {"GET", "HEAD", "GET"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeService service;
        api::VelmoraApi api(service.baseUrl(), tokens(), network, kLimits);
        service.route("HEAD", "/api/map/nearby", c.head);
        service.enqueue(unending(401));
        if (c.again)
            service.enqueue(*c.again);
        const api::ApiException e = failureOf(api.mapNearby(55.75, 37.61, 1000));
        if (c.status == 0) {
            expectNetworkFailure(e);
        } else {
            EXPECT_EQ(e.status(), c.status);
            EXPECT_EQ(e.payload().message, QStringLiteral("Ошибка %1").arg(c.status));
        }
        ASSERT_EQ(methods(service), c.methods);
        EXPECT_EQ(service.requests()[1].target, service.requests()[0].target);
    }
}

// A write asks who the user is, which tells of the session its token names; without a token there
// is no session to ask about.
TEST_F(WithheldStatus, AWriteAsksWhoTheUserIs) {
    api::VelmoraApi api(service.baseUrl(), tokens(), network, kLimits);
    service.setFallback(unending(407));
    service.route("HEAD", "/api/me", Answer(407));
    const api::ApiException e = failureOf(api.respond(7, std::nullopt));
    EXPECT_EQ(e.status(), 407);
    EXPECT_EQ(e.payload().message, QStringLiteral("Ошибка 407"));
    ASSERT_EQ(methods(service), (QList<QByteArray>{"POST", "HEAD"}));
    EXPECT_EQ(service.requests()[1].path(), "/api/me");
    EXPECT_EQ(service.requests()[1].header("Authorization"), "Bearer tok");

    token.reset();
    expectNetworkFailure(failureOf(api.authTest("driver", "secret", model::ClientKind::ANDROID)));
    EXPECT_EQ(methods(service), (QList<QByteArray>{"POST", "HEAD", "POST"}));
}

// Calls that come to the question while it is on its way wait for its answer instead of asking again.
TEST_F(WithheldStatus, CallsFailingTogetherAskOnce) {
    api::VelmoraApi api(service.baseUrl(), tokens(), network, kLimits);
    service.setFallback(unending(401));
    // Slow, yet within the question's share of the calls' limit.
    service.route("HEAD", "/api/inbox", Answer(401).delayed(300));
    std::vector<QCoro::Task<QList<model::InboxItem>>> calls;
    for (int i = 0; i < 3; ++i)
        calls.push_back(api.inbox());
    for (auto& call : calls)
        EXPECT_EQ(failureOf(std::move(call)).status(), 401);
    EXPECT_EQ(methods(service).count("HEAD"), 1);
    EXPECT_EQ(methods(service).count("GET"), 3);
}

}  // namespace
}  // namespace velmora::test
