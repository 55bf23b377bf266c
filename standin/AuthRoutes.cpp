#include <array>

#include "standin/ApiError.h"
#include "standin/Fields.h"
#include "standin/Server.h"
#include "standin/Tokens.h"

// Version, sign-in and sign-out.
namespace velmora::standin {
namespace {

constexpr std::array kClientKinds{"android", "ios", "web", "tg_mini", "vk_mini"};

void requireClientKind(const Fields& fields) {
  auto client = fields.optionalText("client");
  if (!client) return;
  for (const char* kind : kClientKinds) {
    if (*client == kind) return;
  }
  throw badRequest("Неизвестный вид клиента");
}

void sendSession(Call& call, Id userId) {
  Context& context = call.context;
  const User& user = context.store.existingUser(userId);
  call.send(Json{{"token", context.store.openSession(userId)}, {"user", context.views.me(user)}, {"isNew", false}});
}

void signInWithSecret(Call& call) {
  Json body = call.body();
  Fields fields(body);
  std::string login = fields.text("login");
  std::string secret = fields.text("secret");
  requireClientKind(fields);
  User* user = call.context.store.userByLogin(login);
  bool secretMatches = sameSecret(secret, call.context.secret);
  if (!user || !secretMatches) throw ApiError(401, "invalid_credentials", "Неверный логин или секрет");
  sendSession(call, user->id);
}

void exchangeCode(Call& call) {
  Json body = call.body();
  Fields fields(body);
  std::string code = fields.text("code");
  requireClientKind(fields);
  auto userId = call.context.store.redeemSignInCode(code);
  if (!userId || !call.context.store.user(*userId)) {
    throw ApiError(401, "invalid_code", "Код входа устарел или уже использован. Войдите ещё раз");
  }
  sendSession(call, *userId);
}

}  // namespace

void addAuthRoutes(Server& server) {
  server.get("/api/version", Access::Anyone, [](Call& call) {
    call.send(Json{{"version", "standin-0.1.0"},
                   {"knowledgeHash", call.context.reference.hash()},
                   {"env", "test"},
                   {"telegramBot", "velmora_standin_bot"}});
  });
  server.post("/api/auth/test", Access::Anyone, signInWithSecret);
  server.post("/api/auth/exchange", Access::Anyone, exchangeCode);
  server.post("/api/auth/vk/id", Access::Anyone, [](Call& call) {
    Fields(call.body()).text("accessToken");
    throw ApiError(403, "vk_unavailable", "Вход через VK ID на тестовом стенде недоступен");
  });
  server.post("/api/auth/logout", Access::Anyone, [](Call& call) {
    std::string header = call.http.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) == 0) call.context.store.closeSession(header.substr(7));
    call.sendNothing();
  });
}

}  // namespace velmora::standin
