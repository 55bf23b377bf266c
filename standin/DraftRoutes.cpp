#include "standin/ApiError.h"
#include "standin/Fields.h"
#include "standin/Server.h"

// From the driver's description to a published request: the draft with the assistant's card, answers,
// the failure picked by hand, the point, photos, publication; reading the request and its dialogue.
namespace velmora::standin {
namespace {

constexpr std::size_t kMaxDescription = 4000;

std::string trimmed(const std::string& text) {
  auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void sendRequest(Call& call, const Request& request) { call.send(call.context.views.request(request, call.user())); }

void createDraft(Call& call) {
  Json body = call.body();
  Fields fields(body);
  DraftInput input;
  input.description = trimmed(fields.text("description"));
  fields.flag("voiceInput", false);
  input.point = fields.point();
  input.fromChat = fields.flag("fromChat", false);
  input.vehicleId = fields.optionalInt64("vehicleId");
  if (input.description.size() < 3 || input.description.size() > kMaxDescription) {
    throw badRequest("Опишите, что случилось, хотя бы в трёх буквах");
  }
  sendRequest(call, call.context.flow.createDraft(call.user(), input));
}

void answer(Call& call) {
  Request& request = call.context.flow.owned(call.id(), call.user());
  Json body = call.body();
  std::string text = Fields(body).text("text");
  if (trimmed(text).empty() || text.size() > kMaxDescription) throw badRequest("Ответ пустой или слишком длинный");
  std::string reply = call.context.flow.answer(request, text);
  call.send(Json{{"request", call.context.views.request(request, call.user())}, {"assistantMessage", reply}});
}

void manual(Call& call) {
  Request& request = call.context.flow.owned(call.id(), call.user());
  Json body = call.body();
  Fields fields(body);
  call.context.flow.manual(request, fields.text("failureCode"), fields.texts("equipmentNeeded", false));
  sendRequest(call, request);
}

void movePoint(Call& call) {
  Request& request = call.context.flow.owned(call.id(), call.user());
  Json body = call.body();
  call.context.flow.movePoint(request, Fields(body).point());
  sendRequest(call, request);
}

void publish(Call& call) {
  Request& request = call.context.flow.owned(call.id(), call.user());
  Json body = call.body();
  call.context.flow.publish(request, Fields(body).optionalInt32("rewardRub"));
  sendRequest(call, request);
}

void uploadPhoto(Call& call) {
  Request& request = call.context.flow.visible(call.id(), call.user());
  auto kind = fromWire<PhotoKind>(call.query("kind").value_or(""));
  if (!kind) throw badRequest("Параметр kind должен быть request, before или after");
  std::string name = call.context.store.putFile("jpg", call.uploadedFile());
  const Photo& photo =
      call.context.flow.addPhoto(request, call.user(), *kind, call.context.baseUrl + "/files/" + name);
  call.send(call.context.views.photo(photo));
}

}  // namespace

void addDraftRoutes(Server& server) {
  server.post("/api/requests/draft", Access::SignedIn, createDraft);
  server.get(R"(/api/requests/(-?\d+))", Access::SignedIn,
             [](Call& call) { sendRequest(call, call.context.flow.visible(call.id(), call.user())); });
  server.post(R"(/api/requests/([^/]+)/answer)", Access::SignedIn, answer);
  server.put(R"(/api/requests/([^/]+)/manual)", Access::SignedIn, manual);
  server.put(R"(/api/requests/([^/]+)/point)", Access::SignedIn, movePoint);
  server.post(R"(/api/requests/([^/]+)/publish)", Access::SignedIn, publish);
  server.post(R"(/api/requests/([^/]+)/photos)", Access::SignedIn, uploadPhoto);
  server.get(R"(/api/requests/([^/]+)/ai)", Access::SignedIn, [](Call& call) {
    call.send(call.context.views.aiDialog(call.context.flow.owned(call.id(), call.user())));
  });
}

}  // namespace velmora::standin
