#include "standin/ApiError.h"
#include "standin/Fields.h"
#include "standin/Server.h"

// The reference base, and the assistant chat: one conversation per user, started with a greeting.
namespace velmora::standin {
namespace {

constexpr std::size_t kMaxText = 4000;

void append(Context& context, User& user, ChatLine line) {
  line.id = context.store.nextId();
  line.at = context.store.now();
  user.chat.push_back(std::move(line));
}

void startConversation(Context& context, User& user) {
  user.chat.clear();
  append(context, user, context.assistant.greeting());
}

User& conversationOf(Call& call) {
  User& user = call.user();
  if (user.chat.empty()) startConversation(call.context, user);
  return user;
}

ChatAction readAction(const Json& object) {
  Fields fields(object);
  return {fields.text("kind"), fields.text("label"), fields.optionalText("failureCode")};
}

void send(Call& call) {
  Json body = call.body();
  Fields fields(body);
  auto text = fields.optionalText("text");
  const Json* action = fields.object("action");
  if (text.has_value() == (action != nullptr)) throw badRequest("Нужен ровно один из ключей text и action");
  User& user = conversationOf(call);
  if (text) {
    if (text->find_first_not_of(" \t\r\n") == std::string::npos || text->size() > kMaxText) {
      throw badRequest("Сообщение пустое или слишком длинное");
    }
    append(call.context, user, ChatLine{0, "user", *text, {}, {}});
    append(call.context, user, call.context.assistant.replyTo(*text));
  } else {
    ChatAction chosen = readAction(*action);
    append(call.context, user, ChatLine{0, "user", chosen.label, {}, {}});
    append(call.context, user, call.context.assistant.replyTo(chosen));
  }
  call.send(call.context.views.chat(user));
}

}  // namespace

void addReferenceRoutes(Server& server) {
  server.get("/api/knowledge", Access::SignedIn,
             [](Call& call) { call.send(call.context.reference.document()); });
  server.get("/api/chat", Access::SignedIn, [](Call& call) { call.send(call.context.views.chat(conversationOf(call))); });
  server.post("/api/chat", Access::SignedIn, send);
  server.remove("/api/chat", Access::SignedIn, [](Call& call) {
    startConversation(call.context, call.user());
    call.send(call.context.views.chat(call.user()));
  });
}

}  // namespace velmora::standin
