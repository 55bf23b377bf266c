/*
 * Gives three ways of signing in one ending: a handler works out a user id from a login with the
 * shared secret, a sign-in code or a VK access token, and sendSession opens the session for it. A
 * failed check throws before that call, so a refused sign-in opens no session. Sign-out reads the
 * session token from the request header and closes it in the same store.
 */
#include "standin/ApiError.h"
#include "standin/Server.h"
#include "standin/Tokens.h"
#include "standin/VkId.h"

// Version, sign-in and sign-out.
namespace velmora::standin {
namespace {

void sendSession(Call& call, Id userId) {
    Context& context = call.context;
    const User& user = context.store.existingUser(userId);
    // The braces are evaluated left to right, so the session is opened before the user's view is
    // built.
    call.send(model::AuthSession{QString::fromStdString(context.store.openSession(userId)), context.views.me(user)});
}

void signInWithSecret(Call& call) {
    auto auth = call.body<model::TestAuth>();
    User* user = call.context.store.userByLogin(auth.login);
    bool secretMatches = sameSecret(auth.secret.toStdString(), call.context.secret);
    // An unknown login and a wrong secret get the same 401, so the reply does not tell which one
    // failed.
    if (!user || !secretMatches)
        throw ApiError(401, "invalid_credentials", "Неверный логин или секрет");
    sendSession(call, user->id);
}

void exchangeCode(Call& call) {
    auto exchange = call.body<model::CodeExchange>();
    auto userId = call.context.store.redeemSignInCode(exchange.code.toStdString());
    // A redeemed code may name a user the store does not have; that ends in the same 401 as a bad
    // code.
    if (!userId || !call.context.store.user(*userId)) {
        throw ApiError(401, "invalid_code", "Код входа устарел или уже использован. Войдите ещё раз");
    }
    sendSession(call, *userId);
}

}  // namespace

void addAuthRoutes(Server& server) {
    server.get("/api/version", Access::Anyone, [](Call& call) {
        call.send(model::VersionInfo{QStringLiteral("standin-0.1.0"), call.context.reference.knowledge().hash,
                                     QStringLiteral("test"), QStringLiteral("velmora_standin_bot")});
    });
    server.post("/api/auth/test", Access::Anyone, signInWithSecret);
    server.post("/api/auth/exchange", Access::Anyone, exchangeCode);
    server.post("/api/auth/vk/id", Access::Anyone, [](Call& call) {
        const auto auth = call.body<model::VkIdAuth>();
        const auto userId = vkIdUser(auth.accessToken.toStdString());
        if (!userId)
            throw ApiError(403, "vk_unavailable", "Вход через VK ID на тестовом стенде недоступен");
        sendSession(call, *userId);
    });
    server.post("/api/auth/logout", Access::Anyone, [](Call& call) {
        std::string header = call.http.get_header_value("Authorization");
        // The prefix must stand at the very start and is seven characters long: "Bearer abc"
        // closes session abc. Without it nothing is closed and the call still succeeds.
        if (header.rfind("Bearer ", 0) == 0)
            call.context.store.closeSession(header.substr(7));
        call.sendNothing();
    });
}

}  // namespace velmora::standin
