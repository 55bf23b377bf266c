#pragma once

#include "api/AnswerReading.h"
#include "api/ApiException.h"
#include "api/CallLimits.h"
#include "api/HttpAnswer.h"
#include "api/Outgoing.h"
#include "api/SessionEnded.h"
#include "api/WithheldStatus.h"
#include "geo/Knowledge.h"
#include "model/Model.h"

#include <QCoro/QCoroAsyncGenerator>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace velmora::api {

// The one client of the service. Every operation sends one request under the
// base URL with the bearer token the provider gives at that moment and
// "Accept: application/json"; no cookies, cache or redirects. A call is sent
// once, never again; a failure whose status Qt hides is followed by a question
// for it (a HEAD of the same target, or "api/me"). Each failure is logged in
// velmora.api, its path without a share token. A 2xx answer decodes as the
// result; every failure is an ApiException (see ApiException for the network
// form); a cancelled TaskScope child gets async::Cancelled, and its request is
// aborted. A call whose token is no longer the provider's when its answer
// comes gets SessionEnded instead of it.
//
// Arguments are taken by value: a call may outlive its caller's temporaries.
class VelmoraApi {
public:
    // None: no Authorization header; a present token, even empty, is sent as
    // "Bearer <token>".
    using TokenProvider = std::function<std::optional<QString>()>;

    // Told of every 401 answer to a call that carried a token, with that token: the service no
    // longer knows the session it names, whichever call found out.
    using OnUnauthorized = std::function<void(const QString& token)>;

    VelmoraApi(QString baseUrl, TokenProvider tokenProvider, QNetworkAccessManager& network, CallLimits limits = {});
    // A status probe under way sends through this client: it stops here.
    ~VelmoraApi();
    void setOnUnauthorized(OnUnauthorized onUnauthorized) { onUnauthorized_ = std::move(onUnauthorized); }

    QCoro::Task<model::VersionInfo> version();

    // The service's events, one connection per collection, opened when the
    // collection starts (with the token of that moment). Only the connect limit
    // applies: an open stream may stay silent for any time. The next event is
    // read only once the collector has taken the last one. A 204 answer or the
    // service closing the stream completes it; any other answer, a broken
    // connection or a failed read raises ApiException. Events without data or
    // with data that is not an event are dropped. A collection that is cancelled
    // or given up closes the connection. It never reconnects by itself.
    QCoro::AsyncGenerator<model::SseEventDto> events();

    // Pictures, sent unchanged as one JPEG form part named "file".
    QCoro::Task<model::Me> putAvatar(QByteArray bytes);
    QCoro::Task<model::Me> deleteAvatar();
    QCoro::Task<model::PhotoDto> uploadPhoto(qint64 id, model::PhotoKind kind, QByteArray bytes, QString fileName);

    // Sign-in. logout() completes whatever the status; only a call without an
    // answer raises. It ends the session `token` names, the provider's when none: a sign-out tells
    // the service after this device has forgotten the token.
    QCoro::Task<model::AuthSession> authVkId(QString accessToken, model::ClientKind client);
    QCoro::Task<model::AuthSession> authTest(QString login, QString secret, model::ClientKind client);
    QCoro::Task<model::AuthSession> exchangeCode(QString code, model::ClientKind client);
    QCoro::Task<> logout(std::optional<QString> token = std::nullopt);

    // Reference base and assistant chat.
    QCoro::Task<geo::Knowledge> knowledge();
    QCoro::Task<QList<model::ChatMessage>> chat();
    QCoro::Task<QList<model::ChatMessage>> chatSend(model::ChatSend s);
    QCoro::Task<QList<model::ChatMessage>> chatReset();

    // Profile and vehicles; each answers with the whole user.
    QCoro::Task<model::Me> me();
    QCoro::Task<model::Me> patchMe(model::MePatch patch);
    QCoro::Task<model::Me> addVehicle(model::VehicleDto v);
    QCoro::Task<model::Me> putVehicle(qint64 id, model::VehicleDto v);
    QCoro::Task<model::Me> deleteVehicle(qint64 id);
    QCoro::Task<model::Me> setCurrentVehicle(qint64 id);
    QCoro::Task<model::Me> putVehicleEquipment(qint64 id, QStringList codes);

    // Presence and the rest of the account. deviceToken() and deleteMe() still
    // require a 2xx body of the right shape, then drop it.
    QCoro::Task<model::Me> putReadiness(QStringList codes);
    QCoro::Task<model::Me> putPresence(model::PresenceUpdate p);
    QCoro::Task<model::Me> putHome(model::LatLon p);
    QCoro::Task<> deviceToken(QString platform, QString token);
    QCoro::Task<QList<model::HistoryItem>> history();
    QCoro::Task<model::Me> applyPro(model::ProApplyDto d);
    QCoro::Task<model::TelegramLinkDto> telegramLink();
    QCoro::Task<> deleteMe();

    // Lookups around a point; a failure code of none is left out of the query.
    QCoro::Task<QList<model::MapPoi>> mapPois(double lat, double lon, qint32 radiusM, QStringList kinds);
    QCoro::Task<model::MapNearby> mapNearby(double lat, double lon, qint32 radiusM);
    QCoro::Task<QList<model::ProDto>> pros(double lat, double lon, std::optional<QString> failureCode);
    QCoro::Task<model::RewardSuggestion> rewardSuggestion(std::optional<QString> failureCode, double lat, double lon);

    // Drafting a request.
    QCoro::Task<model::RequestDto> createDraft(model::DraftCreate d);
    QCoro::Task<model::AnswerResult> answer(qint64 id, QString text);
    QCoro::Task<model::RequestDto> manual(qint64 id, model::ManualCard card);
    QCoro::Task<model::RequestDto> movePoint(qint64 id, model::LatLon p);
    QCoro::Task<model::RequestDto> publish(qint64 id, std::optional<qint32> rewardRub);
    QCoro::Task<model::RequestDto> request(qint64 id);
    QCoro::Task<QList<model::AiMessage>> aiDialog(qint64 id);

    // Following a request up. myActiveRequest() gives none for 204, an empty
    // JSON body or JSON null; any non-2xx (404 included) raises.
    QCoro::Task<model::RequestDto> choose(qint64 id, qint64 responseId);
    QCoro::Task<model::RequestDto> unchoose(qint64 id);
    QCoro::Task<model::RequestDto> solvedRemotely(qint64 id);
    QCoro::Task<model::RequestDto> extendRequest(qint64 id);
    QCoro::Task<model::RequestDto> callPros(qint64 id);
    QCoro::Task<model::RequestDto> cancel(qint64 id, QString reason);
    QCoro::Task<model::RequestDto> complete(qint64 id, QString result, std::optional<QString> comment);
    QCoro::Task<model::RequestDto> review(qint64 id, qint32 score, std::optional<QString> text);
    QCoro::Task<QList<model::TrackPoint>> track(qint64 id);
    QCoro::Task<model::ShareDto> share(qint64 id);
    QCoro::Task<std::optional<model::RequestDto>> myActiveRequest();

    // The conversation of a request.
    QCoro::Task<QList<model::RequestMessageDto>> requestMessages(qint64 id);
    QCoro::Task<QList<model::RequestMessageDto>> sendRequestMessage(qint64 id, model::SendMessageDto m);
    QCoro::Task<model::RequestDto> report(qint64 id);

    // The helper's side. postTrack() completes whatever the status.
    // byShareToken() refuses a token that is empty, "." or ".." without sending
    // anything (status 0, error "bad_share_token", a text that says the link is bad).
    QCoro::Task<QList<model::InboxItem>> inbox();
    QCoro::Task<model::RequestDto> helperCard(qint64 id);
    QCoro::Task<model::RequestDto> respond(qint64 id, std::optional<QString> comment);
    QCoro::Task<model::RequestDto> withdraw(qint64 id);
    QCoro::Task<> postTrack(qint64 id, double lat, double lon);
    QCoro::Task<model::RequestDto> confirmCode(qint64 id, QString code);
    QCoro::Task<model::RequestDto> byShareToken(QString token);

private:
    // Starts the request with everything every request carries, time limits
    // armed; in a cancelled child it raises Cancelled and sends nothing. The caller owns the reply (OwnedReply) and
    // waits on it through untilReply(), so that a cancel aborts it.
    QNetworkReply* send(const Outgoing& out);
    static std::optional<QString> carriedToken(const QNetworkReply& reply);
    // Passes a 401 answer to a call that carried a token on to the watcher.
    void noteStatus(const std::optional<QString>& token, int status) const;
    // The call carried a token that is no longer the session's: the user signed out or another
    // signed in while it ran.
    bool askedForEndedSession(const QNetworkReply& reply) const;
    // One whole exchange. Raises the network ApiException when no complete
    // answer came (transport failure, time-out); any status is an answer.
    QCoro::Task<HttpAnswer> exchange(Outgoing out);
    // What came of asking early: the status the service told again, and whether it was asked.
    struct EarlyQuestion {
        std::optional<int> told;
        bool asked = false;
    };
    // Waits for the call's reply. One that has sent its request and still has no status when only the
    // question's share of its limit is left asks then (see StatusProbe), so that the answer comes
    // within the limit; a 401 or 407 told so ends the call at once.
    QCoro::Task<EarlyQuestion> untilReplyOrTold(Outgoing out, QNetworkReply* reply, QDeadlineTimer deadline);
    // The probe under way for `question` and `token`, or a new one that gives up by `deadline`.
    StatusProbe* probeFor(const Outgoing& question, const std::optional<QString>& token, QDeadlineTimer deadline);
    // The answer a call that failed without a status had, when the service says again that it was a
    // 401 or a 407 (see StatusProbe) before `deadline`; otherwise the network failure.
    QCoro::Task<HttpAnswer> withheldAnswer(Outgoing out, std::optional<QString> token,
                                           QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    // exchange() that accepts only a 2xx JSON answer and gives its body;
    // anything else raises as a failed call.
    QCoro::Task<QByteArray> fetchJson(Outgoing out);
    // fetchJson() decoded as the operation's result.
    template <class T>
    QCoro::Task<T> fetch(Outgoing out);

    QByteArray root_;  // the base URL, encoded, ending in exactly one "/"
    TokenProvider tokenProvider_;
    QNetworkAccessManager& network_;
    CallLimits limits_;
    OnUnauthorized onUnauthorized_;
    QList<QPointer<StatusProbe>> probes_;  // those under way
};

template <class T>
QCoro::Task<T> VelmoraApi::fetch(Outgoing out) {
    co_return decodeResult<T>(co_await fetchJson(std::move(out)));
}

}  // namespace velmora::api
