#pragma once

#include "async/LatestWins.h"
#include "async/TaskScope.h"
#include "data/LinkedRequest.h"
#include "data/Picked.h"
#include "data/RefreshQueue.h"
#include "data/RequestStore.h"
#include "data/SignedInAccount.h"
#include "geo/Knowledge.h"
#include "model/Model.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace velmora::api {
class VelmoraApi;
}

namespace velmora::platform {
class PlatformServices;
}

namespace velmora::data {

struct RepoOptions {
    int reconnectDelayMs = 3000;                                      // after the events stream ends
    std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc;  // expiry of a pending sign-in
};

// The single owner of the session and of the state the screens share. Each value notifies only when
// it changes by value; every event of the stream is also announced on its own by eventReceived, so a
// watcher sees an event equal to the one before it.
//
// Operations drop the failures of their service calls and leave what a failed call would have
// written as it was; boot is the exception (offline, or a forgotten token after a 401), and locate
// passes a failure of the device on. Cancellation always passes through, and so does the end of
// the session a call was sent for (api::SessionEnded).
class Repo : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<velmora::model::Me> me READ me WRITE setMe NOTIFY meChanged)
    Q_PROPERTY(std::optional<velmora::geo::Knowledge> knowledge READ knowledge NOTIFY knowledgeChanged)
    Q_PROPERTY(bool knowledgeFailed READ knowledgeFailed NOTIFY knowledgeFailedChanged)
    Q_PROPERTY(std::optional<velmora::model::RequestDto> active READ active NOTIFY activeChanged)
    Q_PROPERTY(QList<velmora::model::InboxItem> inbox READ inbox NOTIFY inboxChanged)
    Q_PROPERTY(std::optional<velmora::model::LatLon> position READ position NOTIFY positionChanged)
    Q_PROPERTY(std::optional<velmora::model::VersionInfo> version READ version NOTIFY versionChanged)
    Q_PROPERTY(
        std::optional<velmora::data::LinkedRequest> pendingRequest READ pendingRequest NOTIFY pendingRequestChanged)
    Q_PROPERTY(std::optional<velmora::model::SseEventDto> events READ events NOTIFY eventsChanged)
    Q_PROPERTY(bool booted READ booted NOTIFY bootedChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(std::optional<velmora::data::Picked> picked READ picked NOTIFY pickedChanged)
    Q_PROPERTY(bool sessionRejected READ sessionRejected NOTIFY sessionRejectedChanged)
    Q_PROPERTY(bool inboxFailed READ inboxFailed NOTIFY inboxFailedChanged)
    Q_PROPERTY(std::optional<velmora::model::Me> signInToConfirm READ signInToConfirm NOTIFY signInToConfirmChanged)

public:
    Repo(api::VelmoraApi& api, platform::PlatformServices& platform, RepoOptions options = {},
         QObject* parent = nullptr);
    ~Repo() override;

    api::VelmoraApi& api() const { return api_; }
    platform::PlatformServices& platform() const { return platform_; }
    // What the rest of the client keeps for the signed-in user; emptied whenever the session ends.
    SignedInAccount& account() { return account_; }

    const std::optional<model::Me>& me() const { return me_; }
    const std::optional<geo::Knowledge>& knowledge() const { return knowledge_; }
    // The last load of the reference base failed and none is held: the screens that need it say so
    // and offer a retry. Cleared as the next load starts.
    bool knowledgeFailed() const { return knowledgeFailed_; }
    const std::optional<model::RequestDto>& active() const { return requests_.active(); }
    // Every answer about a request is applied here, the active request's included.
    RequestStore& requests() { return requests_; }
    const QList<model::InboxItem>& inbox() const { return inbox_; }
    const std::optional<model::LatLon>& position() const { return position_; }
    const std::optional<model::VersionInfo>& version() const { return version_; }
    const std::optional<LinkedRequest>& pendingRequest() const { return pendingRequest_; }
    const std::optional<model::SseEventDto>& events() const { return events_; }
    bool booted() const { return booted_; }
    bool offline() const { return offline_; }
    const std::optional<Picked>& picked() const { return picked_; }
    // The service answered a signed-in call with 401 and the session ended; cleared by a new sign-in.
    bool sessionRejected() const { return sessionRejected_; }
    // The last inbox refresh failed: an empty inbox then says nothing about the requests nearby.
    bool inboxFailed() const { return inboxFailed_; }
    // The account a sign-in link gave that nothing ties to this client's own sign-in (the service's
    // link carries only its code, and any program may hand over a code issued for someone else): it
    // is kept only once the user has confirmed it is theirs.
    std::optional<model::Me> signInToConfirm() const;

    // The screens' own writes: the user their calls return, the picker's result and its consumption,
    // and an opened request.
    void setMe(std::optional<model::Me> me);
    void setPicked(const QString& purpose, model::LatLon point);
    void clearPicked();
    void clearPendingRequest();

    // The version goes out while `loadToken` brings the stored token (from the keychain); the user is
    // asked for once both are there, and `booted` is set once the session is restored or forgotten.
    QCoro::Task<> boot(std::function<QCoro::Task<>()> loadToken = {});
    // The reference base, the active request and the inbox, one after another; then the events
    // stream. Starts no device streaming: only the user's own choice in the presence section does.
    QCoro::Task<> afterLogin();
    // A whole sign-in: awaits the session that `call` obtains, keeps its token, sets its user and
    // runs the after-sign-in steps. A session without a token (none or empty) signs nobody in:
    // false, and nothing changed. The call's failure passes on to the caller.
    QCoro::Task<bool> signIn(std::function<QCoro::Task<model::AuthSession>()> call);
    // Ends the session on this device at once; the service is told in the background, with the
    // token it names and the service call's own time limit.
    QCoro::Task<> logout();
    // Asks for the reference base; while one load is under way, another ask waits for nothing and
    // leaves the answer to it. Also asked whenever the events stream opens anew without a base.
    QCoro::Task<> loadKnowledge();
    // The same in the background, for a screen's retry: leaving the screen does not stop it.
    void retryKnowledge();
    QCoro::Task<> refreshMe();
    QCoro::Task<> refreshActive();
    // Screens and events ask at once, and answers can come back out of order: an answer older than
    // the inbox already shown is dropped.
    QCoro::Task<> refreshInbox();
    QCoro::Task<std::optional<model::LatLon>> locate();
    QCoro::Task<> registerPush();
    QCoro::Task<> streamPoint(model::LatLon p, qint32 intervalSec);
    QCoro::Task<> handleDeepLink(QString uri);

    // Starts a Telegram sign-in: returns the nonce for the sign-in page and remembers, for ten
    // minutes and across a restart, that a sign-in link may now come back.
    QString beginTelegramSignIn();
    // The user's answer to `signInToConfirm`: it signs in, or it goes and the pending sign-in waits on
    // for the user's own link.
    QCoro::Task<> confirmSignIn();
    void declineSignIn();

Q_SIGNALS:
    void meChanged();
    void knowledgeChanged();
    void knowledgeFailedChanged();
    void activeChanged();
    void inboxChanged();
    void positionChanged();
    void versionChanged();
    void pendingRequestChanged();
    void eventsChanged();
    void bootedChanged();
    void offlineChanged();
    void pickedChanged();
    void sessionRejectedChanged();
    void inboxFailedChanged();
    void signInToConfirmChanged();
    // A link without the sign-in's nonce came while another link's account was being asked about:
    // it is not taken (its code is not spent), so the question never changes while it is open.
    void signInLinkRefused();
    void eventReceived(const velmora::model::SseEventDto& event);

private:
    template <typename T>
    void write(T& value, T next, void (Repo::*changed)());

    // The saved token's user and the after-sign-in steps; false when the service could not say
    // whether the token still holds. A token it no longer knows is forgotten.
    QCoro::Task<bool> restoreSession();
    QCoro::Task<> loadStoredToken(std::function<QCoro::Task<>()> loadToken);
    QCoro::Task<> loadVersion();
    // What a sign-out leaves behind on this device, whoever ended the session.
    void forgetSession();
    // A 401 to a call signed with `token`: the session ends as boot's 401 ends it, unless another
    // sign-in has stored a token of its own meanwhile.
    void endRejectedSession(const QString& token);
    void setPendingRequest(LinkedRequest request);
    void startEventsLoop();
    QCoro::Task<> eventsLoop();
    QCoro::Task<> collectEvents();
    void handleEvent(const model::SseEventDto& event);
    QCoro::Task<> signInWithCode(QString code, std::optional<QString> nonce);
    QCoro::Task<> openSharedRequest(QString token);
    // Whether a sign-in link may be taken now: a Telegram sign-in of this client is pending and the
    // link names no other. `consume`: the pending sign-in ends with this link.
    bool takePendingSignIn(const std::optional<QString>& nonce, bool consume);
    void setSignInToConfirm(std::optional<model::AuthSession> session);

    api::VelmoraApi& api_;
    platform::PlatformServices& platform_;
    RepoOptions options_;

    std::optional<model::Me> me_;
    std::optional<geo::Knowledge> knowledge_;
    bool knowledgeFailed_ = false;
    bool knowledgeLoading_ = false;
    RequestStore requests_;
    QList<model::InboxItem> inbox_;
    async::LatestWins inboxOrder_;
    std::optional<model::LatLon> position_;
    std::optional<model::VersionInfo> version_;
    std::optional<LinkedRequest> pendingRequest_;
    std::optional<model::SseEventDto> events_;
    bool booted_ = false;
    bool offline_ = false;
    std::optional<Picked> picked_;
    bool sessionRejected_ = false;
    bool inboxFailed_ = false;
    std::optional<model::AuthSession> signInToConfirm_;
    bool linkAccountUnderWay_ = false;  // a link's account is being fetched to be asked about
    SignedInAccount account_;

    RefreshQueue eventRefreshes_;
    async::Job sseJob_;
    async::TaskScope scope_;  // last, so the loop unwinds while the state above is alive
};

}  // namespace velmora::data
