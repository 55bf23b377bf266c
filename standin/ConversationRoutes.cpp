/*
 * Lets two sides of a request exchange messages and lets a user report it. A handler first
 * resolves the request through the flow for the signed-in user, then lets the flow check or change
 * it, and last builds the reply from the views for that same user.
 */
#include "standin/Server.h"

// The conversation between the requester and the chosen helper, and reports about a request.
namespace velmora::standin {

void addConversationRoutes(Server& server) {
    server.get(R"(/api/requests/([^/]+)/messages)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.visible(call.id(), call.user());
        call.context.flow.requireTalk(request, call.user());
        call.send(call.context.views.messages(request, call.user()));
    });
    server.post(R"(/api/requests/([^/]+)/messages)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.visible(call.id(), call.user());
        call.context.flow.sendMessage(request, call.user(), call.body<model::SendMessageDto>());
        // Built after sendMessage has run, so the sender gets the conversation as it now stands
        // without a second read.
        call.send(call.context.views.messages(request, call.user()));
    });
    server.post(R"(/api/requests/([^/]+)/report)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.visible(call.id(), call.user());
        call.context.flow.report(request, call.user());
        call.send(call.context.views.request(request, call.user()));
    });
}

}  // namespace velmora::standin
