// Sign-in, the reference base, the assistant chat and the user's own account.
#include "api/VelmoraApi.h"

#include "api/Paths.h"

namespace velmora::api {

using namespace velmora::model;

// The token comes by value, so the coroutine frame owns it and can move it into the body. The
// three sign-in calls share this shape: fill a record, encode it as JSON, await an AuthSession.
QCoro::Task<AuthSession> VelmoraApi::authVkId(QString accessToken, ClientKind client) {
    const VkIdAuth body{.accessToken = std::move(accessToken), .client = client};
    co_return co_await fetch<AuthSession>(outgoing("POST", "api/auth/vk/id").withJson(encodeBody(body)));
}

QCoro::Task<AuthSession> VelmoraApi::authTest(QString login, QString secret, ClientKind client) {
    const TestAuth body{.login = std::move(login), .secret = std::move(secret), .client = client};
    co_return co_await fetch<AuthSession>(outgoing("POST", "api/auth/test").withJson(encodeBody(body)));
}

QCoro::Task<AuthSession> VelmoraApi::exchangeCode(QString code, ClientKind client) {
    const CodeExchange body{.code = std::move(code), .client = client};
    co_return co_await fetch<AuthSession>(outgoing("POST", "api/auth/exchange").withJson(encodeBody(body)));
}

// A token passed in replaces the whole header list that outgoing() prepared, so Authorization is
// then the only header set here. With nullopt the request goes out with the headers outgoing()
// gave it.
QCoro::Task<> VelmoraApi::logout(std::optional<QString> token) {
    Outgoing out = outgoing("POST", "api/auth/logout");
    if (token)
        out.headers = {{"Authorization", "Bearer " + token->toUtf8()}};
    // Goes through exchange, not fetch, as no typed answer is wanted; the result is dropped, but
    // an exception still reaches whoever awaits the task.
    co_await exchange(std::move(out));
}

QCoro::Task<geo::Knowledge> VelmoraApi::knowledge() {
    co_return co_await fetch<geo::Knowledge>(outgoing("GET", "api/knowledge"));
}

QCoro::Task<QList<ChatMessage>> VelmoraApi::chat() {
    co_return co_await fetch<QList<ChatMessage>>(outgoing("GET", "api/chat"));
}

// Reading, sending and resetting all give a QList<ChatMessage>, so a caller can handle the three
// answers alike.
QCoro::Task<QList<ChatMessage>> VelmoraApi::chatSend(ChatSend s) {
    co_return co_await fetch<QList<ChatMessage>>(outgoing("POST", "api/chat").withJson(encodeBody(s)));
}

QCoro::Task<QList<ChatMessage>> VelmoraApi::chatReset() {
    co_return co_await fetch<QList<ChatMessage>>(outgoing("DELETE", "api/chat"));
}

QCoro::Task<Me> VelmoraApi::me() { co_return co_await fetch<Me>(outgoing("GET", "api/me")); }

// Answers with a Me, the type me() reads, as do the vehicle, readiness, presence, home and pro
// calls below; a caller can take the account from the answer without a second GET.
QCoro::Task<Me> VelmoraApi::patchMe(MePatch patch) {
    co_return co_await fetch<Me>(outgoing("PATCH", "api/me").withJson(encodeBody(patch)));
}

QCoro::Task<Me> VelmoraApi::addVehicle(VehicleDto v) {
    co_return co_await fetch<Me>(outgoing("POST", "api/me/vehicles").withJson(encodeBody(v)));
}

// The id travels only in the path, and `v` is encoded as it came: nothing here compares the two.
QCoro::Task<Me> VelmoraApi::putVehicle(qint64 id, VehicleDto v) {
    co_return co_await fetch<Me>(outgoing("PUT", vehiclePath(id)).withJson(encodeBody(v)));
}

QCoro::Task<Me> VelmoraApi::deleteVehicle(qint64 id) {
    co_return co_await fetch<Me>(outgoing("DELETE", vehiclePath(id)));
}

// Sends no body: the id and the "/current" suffix in the path say everything.
QCoro::Task<Me> VelmoraApi::setCurrentVehicle(qint64 id) {
    co_return co_await fetch<Me>(outgoing("POST", vehiclePath(id, "/current")));
}

QCoro::Task<Me> VelmoraApi::putVehicleEquipment(qint64 id, QStringList codes) {
    // Wrapped in a record, so the body is a CodesDto rather than a bare list; putReadiness sends
    // its codes the same way.
    const CodesDto body{.codes = std::move(codes)};
    co_return co_await fetch<Me>(outgoing("PUT", vehiclePath(id, "/equipment")).withJson(encodeBody(body)));
}

QCoro::Task<Me> VelmoraApi::putReadiness(QStringList codes) {
    const CodesDto body{.codes = std::move(codes)};
    co_return co_await fetch<Me>(outgoing("PUT", "api/me/readiness").withJson(encodeBody(body)));
}

QCoro::Task<Me> VelmoraApi::putPresence(PresenceUpdate p) {
    co_return co_await fetch<Me>(outgoing("PUT", "api/me/presence").withJson(encodeBody(p)));
}

QCoro::Task<Me> VelmoraApi::putHome(LatLon p) {
    co_return co_await fetch<Me>(outgoing("PUT", "api/me/home").withJson(encodeBody(p)));
}

QCoro::Task<> VelmoraApi::deviceToken(QString platform, QString token) {
    const DeviceTokenDto body{.platform = std::move(platform), .token = std::move(token)};
    // The answer is fetched as a Me and then dropped, so the caller learns only that the call
    // finished or threw.
    co_await fetch<Me>(outgoing("POST", "api/me/device-token").withJson(encodeBody(body)));
}

QCoro::Task<QList<HistoryItem>> VelmoraApi::history() {
    co_return co_await fetch<QList<HistoryItem>>(outgoing("GET", "api/me/history"));
}

QCoro::Task<Me> VelmoraApi::applyPro(ProApplyDto d) {
    co_return co_await fetch<Me>(outgoing("POST", "api/me/pro").withJson(encodeBody(d)));
}

QCoro::Task<TelegramLinkDto> VelmoraApi::telegramLink() {
    co_return co_await fetch<TelegramLinkDto>(outgoing("POST", "api/me/telegram-link"));
}

// Names a string map as the answer type, unlike the other account calls, and discards it: the task
// carries no value, only completion or an exception.
QCoro::Task<> VelmoraApi::deleteMe() { co_await fetch<OrderedMap<QString>>(outgoing("DELETE", "api/me")); }

}  // namespace velmora::api
