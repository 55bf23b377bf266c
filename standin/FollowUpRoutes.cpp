/*
 * Connects the paths of a published request to operations of the shared flow object. A route with
 * an id looks the request up for the signed-in user first, through flow.owned or flow.visible, and
 * only then runs its command, so a refused lookup leaves the request untouched. The command works
 * on the request by reference, and the answer is built from that same object afterwards. Track,
 * share link and active request have handlers of their own because their answers differ from this
 * pattern.
 */
#include "standin/ApiError.h"
#include "standin/Server.h"

// A published request's road: choosing a helper and undoing it, solving remotely, extending, calling pros,
// cancelling, completing, reviewing, the track, the share link and the user's active request.
namespace velmora::standin {
namespace {

using Command = void (*)(Call&, Request&);

// A route whose command only the requester may give.
Server::Handler byRequester(Command command) {
    // The lambda keeps a copy of the function pointer, so the handler stays usable after this
    // function has returned.
    return [command](Call& call) {
        Request& request = call.context.flow.owned(call.id(), call.user());
        command(call, request);
        call.sendRequest(request);
    };
}

// A route whose command either side of the request may give.
Server::Handler byEitherSide(Command command) {
    // Differs from byRequester in the lookup alone: flow.visible takes the place of flow.owned.
    // Commands given here receive the acting user as well, since it may be either side.
    return [command](Call& call) {
        Request& request = call.context.flow.visible(call.id(), call.user());
        command(call, request);
        call.sendRequest(request);
    };
}

void track(Call& call) {
    Request& request = call.context.flow.visible(call.id(), call.user());
    // Seeing a request is not enough to read its track. The call's result is not looked at, so a
    // refusal has to leave by an exception to stop the send below.
    call.context.flow.requireTrackReader(request, call.user());
    call.send(request.track);
}

void share(Call& call) {
    Request& request = call.context.flow.owned(call.id(), call.user());
    call.send(model::ShareDto{QString::fromStdString(call.context.baseUrl + "/r/" + call.context.flow.share(request))});
}

void active(Call& call) {
    Request* request = call.context.flow.activeFor(call.user());
    // Having no active request is a normal state and gets an empty answer, not an error.
    if (!request) {
        call.sendNothing();
        return;
    }
    call.sendRequest(*request);
}

}  // namespace

void addFollowUpRoutes(Server& server) {
    server.get("/api/requests/active", Access::SignedIn, active);
    // A lambda without captures converts to the plain pointer Command; one with captures would not
    // compile here, so commands take what they need from the call.
    server.post(R"(/api/requests/([^/]+)/choose)", Access::SignedIn, byRequester([](Call& call, Request& request) {
                    call.context.flow.choose(request, call.body<model::ChooseDto>().responseId);
                }));
    server.post(R"(/api/requests/([^/]+)/unchoose)", Access::SignedIn,
                byRequester([](Call& call, Request& request) { call.context.flow.unchoose(request); }));
    server.post(R"(/api/requests/([^/]+)/solved-remotely)", Access::SignedIn,
                byRequester([](Call& call, Request& request) { call.context.flow.solvedRemotely(request); }));
    server.post(R"(/api/requests/([^/]+)/extend)", Access::SignedIn,
                byRequester([](Call& call, Request& request) { call.context.flow.extend(request); }));
    server.post(R"(/api/requests/([^/]+)/pros)", Access::SignedIn,
                byRequester([](Call& call, Request& request) { call.context.flow.callPros(request); }));
    server.post(R"(/api/requests/([^/]+)/cancel)", Access::SignedIn, byRequester([](Call& call, Request& request) {
                    call.context.flow.cancel(request, call.body<model::CancelDto>().reason);
                }));
    server.post(R"(/api/requests/([^/]+)/complete)", Access::SignedIn, byEitherSide([](Call& call, Request& request) {
                    call.context.flow.complete(request, call.user(), call.body<model::CompleteDto>().result);
                }));
    server.post(R"(/api/requests/([^/]+)/reviews)", Access::SignedIn, byEitherSide([](Call& call, Request& request) {
                    call.context.flow.review(request, call.user(), call.body<model::ReviewDto>());
                }));
    server.get(R"(/api/requests/([^/]+)/track)", Access::SignedIn, track);
    server.get(R"(/api/requests/([^/]+)/share)", Access::SignedIn, share);
}

}  // namespace velmora::standin
