/*
 * Connects the helper's paths to the flow, the store and the views. Handlers under /api/requests
 * fetch the request through flow.visible before they act, and pass the signed-in user on so that
 * the flow knows whose response, track point or code it is handling. The share link is the
 * exception, as it finds its request by token.
 */
#include "standin/ApiError.h"
#include "standin/Server.h"

// The helper's side: the inbox, a request's card, responding and withdrawing, track points, the meet code
// and opening a request from a share link.
namespace velmora::standin {
namespace {

void postTrack(Call& call) {
    Request& request = call.context.flow.visible(call.id(), call.user());
    auto point = call.body<model::LatLon>();
    // The braces fill a Point by position, latitude first; a swapped pair would still compile.
    call.context.flow.postTrack(request, call.user(), {point.lat, point.lon});
    call.sendNothing();
}

void byShareToken(Call& call) {
    // The token alone selects the request here, without a flow.visible check for the user.
    Request* request = call.context.store.requestByShareToken(call.segment(1));
    if (!request)
        throw notFound("Ссылка устарела или заявка не найдена");
    call.sendRequest(*request);
}

}  // namespace

void addHelperRoutes(Server& server) {
    server.get("/api/inbox", Access::SignedIn, [](Call& call) { call.send(call.context.views.inbox(call.user())); });
    server.get(R"(/api/requests/([^/]+)/card)", Access::SignedIn,
               [](Call& call) { call.sendRequest(call.context.flow.visible(call.id(), call.user())); });
    server.post(R"(/api/requests/([^/]+)/responses)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.visible(call.id(), call.user());
        call.context.flow.respond(request, call.user(), call.body<model::RespondDto>().comment);
        call.sendRequest(request);
    });
    // The path carries no response id: the signed-in user passed to withdraw stands for "mine".
    server.remove(R"(/api/requests/([^/]+)/responses/mine)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.visible(call.id(), call.user());
        call.context.flow.withdraw(request, call.user());
        call.sendRequest(request);
    });
    server.post(R"(/api/requests/([^/]+)/track)", Access::SignedIn, postTrack);
    server.post(R"(/api/requests/([^/]+)/confirm-code)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.visible(call.id(), call.user());
        call.context.flow.confirmCode(request, call.user(), call.body<model::CodeDto>().code);
        call.sendRequest(request);
    });
    server.get(R"(/api/r/([^/]+))", Access::SignedIn, byShareToken);
}

}  // namespace velmora::standin
