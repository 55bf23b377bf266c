#include "standin/ApiError.h"
#include "standin/Fields.h"
#include "standin/Server.h"

// The conversation between the requester and the chosen helper, and reports about a request.
namespace velmora::standin {
namespace {

void readMessages(Call& call) {
  Request& request = call.context.flow.visible(call.id(), call.user());
  call.context.flow.requireTalk(request, call.user());
  call.send(call.context.views.messages(request, call.user()));
}

void sendMessage(Call& call) {
  Request& request = call.context.flow.visible(call.id(), call.user());
  Json body = call.body();
  Fields fields(body);
  std::string text = fields.text("text");
  std::string kind = fields.optionalText("kind").value_or("text");
  if (kind.empty() || kind.size() > 32) throw badRequest("Недопустимый вид сообщения");
  call.context.flow.sendMessage(request, call.user(), kind, text);
  call.send(call.context.views.messages(request, call.user()));
}

void report(Call& call) {
  Request& request = call.context.flow.visible(call.id(), call.user());
  call.context.flow.report(request, call.user());
  call.send(call.context.views.request(request, call.user()));
}

}  // namespace

void addConversationRoutes(Server& server) {
  server.get(R"(/api/requests/([^/]+)/messages)", Access::SignedIn, readMessages);
  server.post(R"(/api/requests/([^/]+)/messages)", Access::SignedIn, sendMessage);
  server.post(R"(/api/requests/([^/]+)/report)", Access::SignedIn, report);
}

}  // namespace velmora::standin
