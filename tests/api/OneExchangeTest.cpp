// One HTTP exchange per call: Qt's transport sends a request again when its connection closes before
// any answer byte, and a write sent twice is a message, a response or a choice the user meets twice.
#include "ApiFixture.h"

#include <functional>

namespace velmora::test {
namespace {

qsizetype countOf(const FakeService& service, const QByteArray& method, const QByteArray& path) {
    qsizetype count = 0;
    for (const RecordedRequest& r : service.requests())
        count += r.method == method && r.path() == path ? 1 : 0;
    return count;
}

const Answer kVersion = Answer::json(200, R"({"version":"1.0","knowledgeHash":"k1","env":"prod"})");

class OneExchange : public ApiFixture {};

// The service reads the write on the connection a read kept alive and closes it without a word: the
// write arrives once, and its caller is told there was no answer.
TEST_F(OneExchange, AWriteWhoseConnectionClosesUnansweredIsSentOnce) {
    using Call = std::function<api::ApiException(api::VelmoraApi&)>;
    const struct {
        const char* name;
        Call call;
        QByteArray method;
        QByteArray path;
    } cases[] = {
        {"a post with a body", [this](api::VelmoraApi& a) { return failureOf(a.postTrack(7, 55.75, 37.61)); }, "POST",
         "/api/requests/7/track"},
        {"a post without one", [this](api::VelmoraApi& a) { return failureOf(a.logout()); }, "POST",
         "/api/auth/logout"},
        {"a put", [this](api::VelmoraApi& a) { return failureOf(a.putReadiness(QStringList{"tow"})); }, "PUT",
         "/api/me/readiness"},
        {"a delete", [this](api::VelmoraApi& a) { return failureOf(a.deleteVehicle(3)); }, "DELETE",
         "/api/me/vehicles/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeService service;
        api::VelmoraApi client(service.baseUrl(), tokens(), network,
                               api::CallLimits{.wholeRequestMs = 10000, .connectMs = 10000});
        // Asked whether the session still holds, the service says it does.
        service.route("HEAD", "/api/me", Answer(200));
        service.route("GET", "/api/version", kVersion);
        service.route(c.method, c.path, Answer::hangUp());
        runTask(client.version());
        expectNetworkFailure(c.call(client));
        EXPECT_EQ(countOf(service, c.method, c.path), 1);
    }
}

// Reads and writes that are answered share one kept-alive connection.
TEST_F(OneExchange, AnsweredCallsKeepTheirConnection) {
    service.route("GET", "/api/version", kVersion);
    service.route("POST", "/api/requests/7/track", Answer::json(200, "{}"));
    runTask(api.version());
    runTask(api.postTrack(7, 55.75, 37.61));
    runTask(api.version());
    EXPECT_EQ(service.requests().size(), 3);
    EXPECT_EQ(service.acceptedConnections(), 1);
}

}  // namespace
}  // namespace velmora::test
