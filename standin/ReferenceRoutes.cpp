#include "standin/ApiError.h"
#include "standin/Server.h"

// The reference base, and the assistant chat: one conversation per user, started with a greeting.
namespace velmora::standin {
namespace {

void append(Context& context, User& user, model::ChatMessage line) {
    line.id = context.store.nextId();
    line.at = isoTimestamp(context.store.now());
    user.chat.append(std::move(line));
}

void startConversation(Context& context, User& user) {
    user.chat.clear();
    append(context, user, context.assistant.greeting());
}

User& conversationOf(Call& call) {
    User& user = call.user();
    if (user.chat.isEmpty())
        startConversation(call.context, user);
    return user;
}

model::ChatMessage userLine(const QString& content) { return {.role = QStringLiteral("user"), .content = content}; }

void send(Call& call) {
    auto message = call.body<model::ChatSend>();
    if (message.text.has_value() == message.action.has_value())
        throw badRequest("Нужен ровно один из ключей text и action");
    User& user = conversationOf(call);
    if (message.text) {
        if (message.text->trimmed().isEmpty() || message.text->size() > kMaxText) {
            throw badRequest("Сообщение пустое или слишком длинное");
        }
        append(call.context, user, userLine(*message.text));
        append(call.context, user, call.context.assistant.replyTo(*message.text));
    } else {
        // A pressed action is no line the driver wrote: a request started from the conversation takes
        // the driver's lines for its description, and a button's caption has no place there.
        append(call.context, user, call.context.assistant.replyTo(*message.action));
    }
    call.send(user.chat);
}

}  // namespace

void addReferenceRoutes(Server& server) {
    server.get("/api/knowledge", Access::SignedIn,
               [](Call& call) { call.sendJson(call.context.reference.document()); });
    server.get("/api/chat", Access::SignedIn, [](Call& call) { call.send(conversationOf(call).chat); });
    server.post("/api/chat", Access::SignedIn, send);
    server.remove("/api/chat", Access::SignedIn, [](Call& call) {
        startConversation(call.context, call.user());
        call.send(call.user().chat);
    });
}

}  // namespace velmora::standin
