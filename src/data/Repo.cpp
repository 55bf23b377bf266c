#include "data/Repo.h"

#include "api/ApiException.h"
#include "api/VelmoraApi.h"
#include "data/DeepLink.h"
#include "data/EventRefresh.h"
#include "data/Log.h"
#include "geo/Distinct.h"
#include "platform/PlatformServices.h"

#include <QRandomGenerator>
#include <QScopeGuard>

#include <exception>

namespace velmora::data {
namespace {

// The platform name the service files device tokens under, in every build.
const QString kPushPlatform = QStringLiteral("android_rustore");
constexpr qint64 kSignInWindowSecs = 10 * 60;
constexpr int kNonceLength = 16;

QString cryptographicNonce() {
    static constexpr char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
    QString nonce(kNonceLength, Qt::Uninitialized);
    for (QChar& c : nonce) {
        c = kAlphabet[QRandomGenerator::system()->bounded(36)];
    }
    return nonce;
}

}  // namespace

Repo::Repo(api::VelmoraApi& api, platform::PlatformServices& platform, RepoOptions options, QObject* parent)
    : QObject(parent),
      api_(api),
      platform_(platform),
      options_(std::move(options)),
      eventRefreshes_({.active = [this] { return refreshActive(); },
                       .inbox = [this] { return refreshInbox(); },
                       .me = [this] { return refreshMe(); }}) {
    connect(&requests_, &RequestStore::activeChanged, this, &Repo::activeChanged);
    // Crossed answers may have left the wrong request active, or none: the service says which.
    connect(&requests_, &RequestStore::unsettled, this, [this](qint64 id) {
        if (const std::optional<model::RequestDto>& active = requests_.active(); !active || active->id == id)
            eventRefreshes_.ask({.active = true});
    });
    // Queued: the call that found out is still unwinding, perhaps inside the events loop this ends.
    api_.setOnUnauthorized([this](const QString& token) {
        QMetaObject::invokeMethod(
            this, [this, token] { endRejectedSession(token); }, Qt::QueuedConnection);
    });
}

Repo::~Repo() { api_.setOnUnauthorized({}); }

template <typename T>
void Repo::write(T& value, T next, void (Repo::*changed)()) {
    if (value == next) {
        return;
    }
    value = std::move(next);
    Q_EMIT(this->*changed)();
}

void Repo::setMe(std::optional<model::Me> me) {
    // Signed in by any way: an account still waiting to be confirmed is nobody's answer now.
    if (me)
        setSignInToConfirm(std::nullopt);
    write(me_, std::move(me), &Repo::meChanged);
}

void Repo::setPicked(const QString& purpose, model::LatLon point) {
    write(picked_, std::optional(Picked{purpose, point}), &Repo::pickedChanged);
}

void Repo::clearPicked() { write(picked_, std::optional<Picked>(), &Repo::pickedChanged); }

void Repo::clearPendingRequest() {
    write(pendingRequest_, std::optional<LinkedRequest>(), &Repo::pendingRequestChanged);
}

void Repo::setPendingRequest(LinkedRequest request) {
    write(pendingRequest_, std::optional(std::move(request)), &Repo::pendingRequestChanged);
}

QCoro::Task<> Repo::boot(std::function<QCoro::Task<>()> loadToken) {
    write(offline_, false, &Repo::offlineChanged);
    // The version needs no token, so it goes out while the keychain still reads the stored one; the
    // service's own calls still go one after another, the user's once the version has answered.
    QCoro::Task<> version = loadVersion();
    QCoro::Task<> token = loadStoredToken(std::move(loadToken));
    co_await std::move(version);
    co_await std::move(token);
    bool restored = true;
    try {
        QCoro::Task<bool> restoring = restoreSession();
        restored = co_await std::move(restoring);
    } catch (const api::SessionEnded&) {
        // A sign-in that finished meanwhile has loaded a session of its own.
    }
    if (!restored) {
        write(offline_, true, &Repo::offlineChanged);
        co_return;
    }
    write(booted_, true, &Repo::bootedChanged);
}

QCoro::Task<> Repo::loadStoredToken(std::function<QCoro::Task<>()> loadToken) {
    if (!loadToken)
        co_return;
    QCoro::Task<> loading = loadToken();
    co_await std::move(loading);
}

QCoro::Task<> Repo::loadVersion() {
    try {
        write(version_, std::optional(co_await api_.version()), &Repo::versionChanged);
    } catch (const std::exception&) {}
}

QCoro::Task<bool> Repo::restoreSession() {
    if (platform_.savedToken()) {
        try {
            setMe(co_await api_.me());
        } catch (const api::ApiException& e) {
            if (e.status() != 401)
                co_return false;
            platform_.setSavedToken(std::nullopt);
        } catch (const std::exception&) {
            co_return false;
        }
    }
    // Whoever set the user (the token's answer, or a sign-in that finished first) gets the steps.
    if (me_)
        co_await afterLogin();
    co_return true;
}

QCoro::Task<> Repo::afterLogin() {
    co_await loadKnowledge();
    co_await refreshActive();
    co_await refreshInbox();
    startEventsLoop();
    co_await registerPush();
}

QCoro::Task<> Repo::logout() {
    const std::optional<QString> token = platform_.savedToken();
    forgetSession();
    // A service slow to answer, or not at all, keeps nobody signed in; a failure is dropped.
    if (token)
        scope_.launch([api = &api_, token] { return api->logout(token); });
    co_return;
}

void Repo::retryKnowledge() {
    scope_.launch([this] { return loadKnowledge(); });
}

QCoro::Task<> Repo::loadKnowledge() {
    if (knowledgeLoading_)
        co_return;
    knowledgeLoading_ = true;
    const auto loaded = qScopeGuard([this] { knowledgeLoading_ = false; });
    write(knowledgeFailed_, false, &Repo::knowledgeFailedChanged);
    try {
        write(knowledge_, std::optional(co_await api_.knowledge()), &Repo::knowledgeChanged);
    } catch (const api::ApiException&) {
        write(knowledgeFailed_, !knowledge_.has_value(), &Repo::knowledgeFailedChanged);
    }
}

void Repo::forgetSession() {
    platform_.setSavedToken(std::nullopt);
    setMe(std::nullopt);
    requests_.clear();
    write(inbox_, QList<model::InboxItem>(), &Repo::inboxChanged);
    write(inboxFailed_, false, &Repo::inboxFailedChanged);
    sseJob_.cancel();
    eventRefreshes_.cancel();
    platform_.stopStream();
    // A point picked for the ended session would otherwise be taken by the next user's screen.
    clearPicked();
    // Last: the shell has left the account's screens by now, so what they saved goes too.
    account_.end();
}

void Repo::endRejectedSession(const QString& token) {
    if (!me_ || platform_.savedToken() != token)
        return;
    qCWarning(dataLog) << "the service no longer knows the session: it ends";
    write(sessionRejected_, true, &Repo::sessionRejectedChanged);
    forgetSession();
}

QCoro::Task<> Repo::refreshMe() {
    try {
        setMe(co_await api_.me());
    } catch (const std::exception&) {}
}

QCoro::Task<> Repo::refreshActive() {
    try {
        QCoro::Task<> reading = requests_.readActive([api = &api_] { return api->myActiveRequest(); });
        co_await std::move(reading);
    } catch (const std::exception&) {}
}

QCoro::Task<> Repo::refreshInbox() {
    try {
        // One request offered twice is one entry (the first), not two on the badge.
        const auto byRequest = [](const model::InboxItem& item) { return item.request.id; };
        const quint64 ticket = inboxOrder_.ticket();
        QList<model::InboxItem> inbox = geo::distinctBy(co_await api_.inbox(), byRequest);
        if (inboxOrder_.admit(ticket)) {
            write(inbox_, std::move(inbox), &Repo::inboxChanged);
            write(inboxFailed_, false, &Repo::inboxFailedChanged);
        }
    } catch (const std::exception&) {
        write(inboxFailed_, true, &Repo::inboxFailedChanged);
    }
}

QCoro::Task<std::optional<model::LatLon>> Repo::locate() {
    const std::optional<model::LatLon> p = co_await platform_.currentPosition();
    if (p) {
        write(position_, p, &Repo::positionChanged);
    }
    co_return p;
}

QCoro::Task<> Repo::registerPush() {
    if (!platform_.pushAvailable()) {
        co_return;
    }
    std::optional<QString> token;
    try {
        token = co_await platform_.pushToken();
    } catch (const std::exception&) {}
    if (!token) {
        co_return;
    }
    try {
        co_await api_.deviceToken(kPushPlatform, *token);
    } catch (const std::exception&) {}
}

QCoro::Task<> Repo::streamPoint(model::LatLon p, qint32 intervalSec) {
    write(position_, std::optional(p), &Repo::positionChanged);
    model::PresenceUpdate update;
    update.mode = model::PresenceMode::STREAM;
    update.lat = p.lat;
    update.lon = p.lon;
    update.intervalSec = intervalSec;
    try {
        setMe(co_await api_.putPresence(update));
    } catch (const std::exception&) {}
    // Only the chosen helper of a request still under way leaves a track on it.
    const std::optional<model::RequestDto>& active = requests_.active();
    if (!active || !active->isChosenHelper || !model::isActive(active->state)) {
        co_return;
    }
    try {
        co_await api_.postTrack(active->id, p.lat, p.lon);
    } catch (const std::exception&) {}
}

void Repo::startEventsLoop() {
    sseJob_.cancel();
    eventRefreshes_.cancel();
    sseJob_ = scope_.launch([this] { return eventsLoop(); });
}

QCoro::Task<> Repo::eventsLoop() {
    while (true) {
        co_await collectEvents();
        qCInfo(dataLog) << "connecting to the events stream again in" << options_.reconnectDelayMs << "ms";
        co_await async::TaskScope::delay(options_.reconnectDelayMs);
    }
}

QCoro::Task<> Repo::collectEvents() {
    try {
        auto stream = api_.events();
        QCORO_FOREACH(const model::SseEventDto& event, stream) { handleEvent(event); }
    } catch (const std::exception& e) {
        qCWarning(dataLog) << "the events stream failed:" << e.what();
    }
}

void Repo::handleEvent(const model::SseEventDto& event) {
    write(events_, std::optional(event), &Repo::eventsChanged);
    Q_EMIT eventReceived(event);
    // The stream reads on while the service is asked, so a burst of events neither waits on the
    // answers nor asks once per event.
    eventRefreshes_.ask(refreshFor(event.type));
    if (startsStream(event.type) && !knowledge_)
        retryKnowledge();
}

QCoro::Task<> Repo::handleDeepLink(QString uri) {
    const DeepLink link = parseDeepLink(uri);
    if (const auto* signIn = std::get_if<SignInLink>(&link)) {
        co_await signInWithCode(signIn->code, signIn->nonce);
    } else if (const auto* request = std::get_if<RequestLink>(&link)) {
        setPendingRequest({.id = request->id});
    } else if (const auto* shared = std::get_if<ShareLink>(&link)) {
        co_await openSharedRequest(shared->token);
    } else {
        qCWarning(dataLog) << "a link that is not one of the client's is ignored";
    }
}

QCoro::Task<> Repo::signInWithCode(QString code, std::optional<QString> nonce) {
    // Only a sign-in this client started, and only while nobody is signed in: a link from elsewhere
    // must not switch the user to someone else's account. A link without the sign-in's nonce may
    // carry anyone's code, so its account waits for the user to confirm it, and the sign-in stays
    // open for the user's own link meanwhile.
    const bool tied = nonce.has_value();
    if (me_ || !takePendingSignIn(nonce, tied)) {
        qCWarning(dataLog) << "a sign-in link is refused: no sign-in of this client waits for it";
        co_return;
    }
    if (!tied && (linkAccountUnderWay_ || signInToConfirm_)) {
        qCWarning(dataLog) << "a sign-in link is refused: the user is being asked about another link's account";
        Q_EMIT signInLinkRefused();
        co_return;
    }
    try {
        if (!tied) {
            linkAccountUnderWay_ = true;
            const auto fetched = qScopeGuard([this] { linkAccountUnderWay_ = false; });
            const model::AuthSession session = co_await api_.exchangeCode(code, platform_.client());
            if (session.token && !session.token->isEmpty() && !me_)
                setSignInToConfirm(session);
            co_return;
        }
        api::VelmoraApi* api = &api_;
        const model::ClientKind client = platform_.client();
        // Started apart from the co_await: GCC destroys a temporary argument of an awaited call twice.
        QCoro::Task<bool> signingIn = signIn([api, code, client] { return api->exchangeCode(code, client); });
        co_await std::move(signingIn);
    } catch (const std::exception&) {}
}

std::optional<model::Me> Repo::signInToConfirm() const {
    return signInToConfirm_ ? std::optional(signInToConfirm_->user) : std::nullopt;
}

void Repo::setSignInToConfirm(std::optional<model::AuthSession> session) {
    write(signInToConfirm_, std::move(session), &Repo::signInToConfirmChanged);
}

QCoro::Task<> Repo::confirmSignIn() {
    std::optional<model::AuthSession> session = std::exchange(signInToConfirm_, std::nullopt);
    if (!session)
        co_return;
    Q_EMIT signInToConfirmChanged();
    if (me_)
        co_return;
    platform_.setPendingSignIn(std::nullopt);
    // Started apart from the co_await: GCC destroys a temporary argument of an awaited call twice.
    QCoro::Task<bool> signingIn =
        signIn([session = std::move(*session)]() -> QCoro::Task<model::AuthSession> { co_return session; });
    co_await std::move(signingIn);
}

void Repo::declineSignIn() { setSignInToConfirm(std::nullopt); }

QCoro::Task<bool> Repo::signIn(std::function<QCoro::Task<model::AuthSession>()> call) {
    const model::AuthSession session = co_await call();
    if (!session.token || session.token->isEmpty()) {
        qCWarning(dataLog) << "a sign-in answered without a token: nobody is signed in";
        co_return false;
    }
    platform_.setSavedToken(session.token);
    write(sessionRejected_, false, &Repo::sessionRejectedChanged);
    // Whoever is signed in now, a link's account waiting to be asked about is no longer the question.
    setSignInToConfirm(std::nullopt);
    setMe(session.user);
    co_await afterLogin();
    co_return true;
}

QCoro::Task<> Repo::openSharedRequest(QString token) {
    try {
        const model::RequestDto request = co_await api_.byShareToken(token);
        // The user's own request opens as its requester's view, which takes no share token.
        setPendingRequest({.id = request.id, .share = request.isMine ? std::nullopt : std::optional(std::move(token))});
    } catch (const std::exception&) {}
}

bool Repo::takePendingSignIn(const std::optional<QString>& nonce, bool consume) {
    const std::optional<platform::PendingSignIn> pending = platform_.pendingSignIn();
    // A link that names another sign-in is not this one's answer, and leaves it waiting for its own.
    if (!pending || (nonce && *nonce != pending->nonce)) {
        return false;
    }
    if (consume)
        platform_.setPendingSignIn(std::nullopt);  // one link per sign-in
    return options_.now() < pending->expiresAt;
}

QString Repo::beginTelegramSignIn() {
    const QString nonce = cryptographicNonce();
    platform_.setPendingSignIn(platform::PendingSignIn{nonce, options_.now().addSecs(kSignInWindowSecs)});
    return nonce;
}

}  // namespace velmora::data
