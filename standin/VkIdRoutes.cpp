/*
 * Plays both halves of an authorisation-code exchange with PKCE. authorize() stores a Grant under
 * a fresh code and redirects back to the app; exchange() spends that code, checks the request
 * against the stored client, address and challenge, and stores an access token; vkIdUser() later
 * turns the token into a user. Codes and tokens live in one process-wide state, apart from the
 * Store and under a mutex of their own.
 */
#include <QByteArray>
#include <QCryptographicHash>

#include <map>
#include <mutex>

#include "standin/ApiError.h"
#include "standin/Server.h"
#include "standin/Tokens.h"
#include "standin/VkId.h"

namespace velmora::standin {
namespace {

// One authorisation code, valid for a single exchange by the client that asked for it.
struct Grant {
    std::string clientId;
    std::string redirectUri;
    std::string challenge;
    Id userId = 0;
};

// The mutex guards both maps; the functions below take it just around their map access.
struct Issued {
    std::mutex mutex;
    std::map<std::string, Grant> codes;
    std::map<std::string, Id> tokens;
};

Issued& issued() {
    static Issued state;
    return state;
}

std::string required(const Call& call, const char* key) {
    auto value = call.query(key);
    if (!value || value->empty())
        throw badRequest(std::string("Не хватает параметра ") + key);
    return *value;
}

std::string s256(const std::string& verifier) {
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256);
    return digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

void authorize(Call& call) {
    const std::string clientId = required(call, "client_id");
    const std::string redirectUri = required(call, "redirect_uri");
    const std::string state = required(call, "state");
    const std::string challenge = required(call, "code_challenge");
    if (required(call, "response_type") != "code" || required(call, "code_challenge_method") != "S256" ||
        required(call, "scope") != "vkid.personal_info" || challenge.size() != 43 ||
        redirectUri.rfind("vk" + clientId + "://", 0) != 0) {
        throw badRequest("Неверный запрос входа VK ID");
    }
    User* driver = call.context.store.userByLogin(QStringLiteral("driver"));
    if (!driver)
        throw notFound("Не найдено");
    const std::string code = randomToken(16);
    {
        std::lock_guard lock(issued().mutex);
        issued().codes[code] = Grant{clientId, redirectUri, challenge, driver->id};
    }
    call.answer.set_redirect(redirectUri + "?code=" + code + "&state=" + state + "&device_id=standin-device", 302);
}

void exchange(Call& call) {
    const std::string code = required(call, "code");
    std::optional<Grant> grant;
    {
        std::lock_guard lock(issued().mutex);
        if (auto found = issued().codes.find(code); found != issued().codes.end()) {
            // Copied before the erase, which ends the entry. The code is spent here, ahead of the
            // checks below, so a failed exchange uses it up as well.
            grant = found->second;
            issued().codes.erase(found);
        }
    }
    // grant is tested first, since the later terms read through it.
    if (!grant || required(call, "grant_type") != "authorization_code" ||
        required(call, "client_id") != grant->clientId || required(call, "redirect_uri") != grant->redirectUri ||
        !sameSecret(s256(required(call, "code_verifier")), grant->challenge)) {
        call.sendJson(Json{{"error", "invalid_grant"}, {"error_description", "code is invalid or used"}}, 400);
        return;
    }
    const std::string token = "vkid-" + randomToken(24);
    {
        std::lock_guard lock(issued().mutex);
        issued().tokens[token] = grant->userId;
    }
    call.sendJson(Json{{"access_token", token},
                       {"token_type", "Bearer"},
                       {"expires_in", 3600},
                       {"user_id", grant->userId},
                       {"state", required(call, "state")},
                       {"scope", "vkid.personal_info"}});
}

}  // namespace

void addVkIdRoutes(Server& server) {
    server.get("/authorize", Access::Anyone, authorize);
    server.post("/oauth2/auth", Access::Anyone, exchange);
}

// An unknown token gives none; a lookup doesn't use the token up.
std::optional<Id> vkIdUser(const std::string& accessToken) {
    std::lock_guard lock(issued().mutex);
    const auto found = issued().tokens.find(accessToken);
    if (found == issued().tokens.end())
        return std::nullopt;
    return found->second;
}

}  // namespace velmora::standin
