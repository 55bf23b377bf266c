#include "standin/TestControls.h"

#include "standin/ApiError.h"
#include "standin/Server.h"
#include "standin/Tokens.h"

namespace velmora::standin {
namespace {

struct ControlBody {
    QString secret;
    bool operator==(const ControlBody&) const = default;
};

constexpr auto describe(model::RecordTag<ControlBody>) {
    return std::tuple{model::required("secret", &ControlBody::secret)};
}

bool fromLoopback(const httplib::Request& request) {
    return request.remote_addr == "127.0.0.1" || request.remote_addr == "::1";
}

// The change runs only for a caller who may make it.
Server::Handler controlled(void (*change)(Context&)) {
    // The address is checked before the body is read, so a remote caller is refused whatever it
    // sends. change is a plain function pointer, so the lambdas given here can't capture anything.
    return [change](Call& call) {
        if (!fromLoopback(call.http))
            throw forbidden("Только с этой машины");
        if (!sameSecret(call.body<ControlBody>().secret.toStdString(), call.context.secret))
            throw ApiError(401, "invalid_credentials", "Неверный секрет");
        change(call.context);
        call.sendNothing();
    };
}

}  // namespace

void addTestControlRoutes(Server& server) {
    if (!server.context().options.testControls)
        return;
    server.post("/standin/events/cut", Access::Anyone, controlled([](Context& context) { context.hub.cut(); }));
    server.post("/standin/events/resume", Access::Anyone, controlled([](Context& context) { context.hub.resume(); }));
    server.post("/standin/searches/end", Access::Anyone,
                controlled([](Context& context) { context.flow.endSearches(); }));
}

}  // namespace velmora::standin
