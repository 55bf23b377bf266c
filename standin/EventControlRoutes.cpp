/*
 * Exposes the hub's cut and resume as two POST paths that share one guarded handler. The paths are
 * registered only when the test controls are on. Access::Anyone asks for no session, so the
 * handler itself checks the caller's address and then the secret before it touches the hub.
 */
#include "standin/EventControl.h"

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

// The hub's change runs only for a caller who may make it.
Server::Handler controlled(void (EventHub::*change)()) {
    // The captured member pointer is the only difference between the two paths, so both keep the
    // same checks in the same order. The address comes first, and a remote caller is turned away
    // before the body is read.
    return [change](Call& call) {
        if (!fromLoopback(call.http))
            throw forbidden("Только с этой машины");
        if (!sameSecret(call.body<ControlBody>().secret.toStdString(), call.context.secret))
            throw ApiError(401, "invalid_credentials", "Неверный секрет");
        (call.context.hub.*change)();
        call.sendNothing();
    };
}

}  // namespace

void addEventControlRoutes(Server& server) {
    if (!server.context().options.testControls)
        return;
    server.post("/standin/events/cut", Access::Anyone, controlled(&EventHub::cut));
    server.post("/standin/events/resume", Access::Anyone, controlled(&EventHub::resume));
}

}  // namespace velmora::standin
