#include "standin/ProDecision.h"

#include "standin/ApiError.h"
#include "standin/Server.h"
#include "standin/Tokens.h"

namespace velmora::standin {
namespace {

struct ProDecisionBody {
    QString login;
    QString secret;
    QString status;  // "connected" or "rejected"
    bool operator==(const ProDecisionBody&) const = default;
};

constexpr auto describe(model::RecordTag<ProDecisionBody>) {
    using R = ProDecisionBody;
    return std::tuple{model::required("login", &R::login), model::required("secret", &R::secret),
                      model::required("status", &R::status)};
}

void decide(Call& call) {
    auto decision = call.body<ProDecisionBody>();
    User* user = call.context.store.userByLogin(decision.login);
    // Tested before the user is, so a wrong secret gets the same answer whether or not the login
    // exists.
    if (!sameSecret(decision.secret.toStdString(), call.context.secret))
        throw ApiError(401, "invalid_credentials", "Неверный секрет");
    if (!user || !user->proApplication)
        throw notFound("Заявки профессионала нет");
    if (decision.status == u"connected") {
        user->proName = user->proApplication->name;
    } else if (decision.status == u"rejected") {
        // Also takes away the name given by an earlier "connected".
        user->proName.reset();
    } else {
        throw badRequest("Решение бывает connected или rejected");
    }
    // Any other word has thrown above, so only the two known statuses are stored.
    user->proApplicationStatus = decision.status;
    call.context.hub.publish(user->id,
                             Event{.type = QStringLiteral("me.updated"), .at = isoTimestamp(call.context.store.now())});
    call.send(call.context.views.me(*user));
}

}  // namespace

void addProDecisionRoutes(Server& server) { server.post("/standin/pro-decision", Access::Anyone, decide); }

}  // namespace velmora::standin
