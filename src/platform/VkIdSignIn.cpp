/*
 * Signs a user in through the browser and trades the returned code for an access token. login
 * makes a verifier and a state, opens the authorisation page with the verifier's challenge, and
 * keeps both in attempt_ until a callback, a newer login or the timer takes them out. A callback
 * with a code and the same state starts exchange, which posts the code with the verifier and reads
 * the token from the JSON reply. Once login has passed its availability check, results go through
 * finish, which queues them on this object's thread.
 */
#include "platform/VkIdSignIn.h"

#include "async/Wait.h"
#include "platform/Log.h"
#include "platform/Pkce.h"

#include <velmora/BuildConfig.h>

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrlQuery>

namespace velmora::platform {
namespace {

constexpr int kVerifierBytes = 48;
constexpr int kStateBytes = 16;

// The verifier and the code must not cross the network in the clear; a loopback origin is the
// stand-in of the tests and of local runs.
bool safeOrigin(const QUrl& origin) {
    if (!origin.isValid() || origin.host().isEmpty()) {
        return false;
    }
    // QHostAddress parses numeric addresses and looks up no names, so over http a numeric loopback
    // host passes and "localhost" does not.
    return origin.scheme() == u"https" || (origin.scheme() == u"http" && QHostAddress(origin.host()).isLoopback());
}

QUrl endpoint(const QUrl& origin, const QString& path) {
    QUrl url = origin;
    url.setPath(path);
    return url;
}

QByteArray formBody(const QList<std::pair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) {
            body += '&';
        }
        // Encoding both sides keeps a value from breaking the pairs apart: the field code with
        // value a+b&c becomes code=a%2Bb%26c.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// Only a 2xx answer whose "access_token" is a non-empty string is a token.
std::optional<QString> tokenOf(QNetworkReply& reply) {
    // A reply that never got an HTTP status yields 0 here and is refused with the other non-2xx
    // answers.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        return std::nullopt;
    }
    const QJsonValue token = QJsonDocument::fromJson(reply.readAll()).object().value(QStringLiteral("access_token"));
    if (!token.isString() || token.toString().isEmpty()) {
        return std::nullopt;
    }
    return token.toString();
}

}  // namespace

VkIdSettings VkIdSettings::compiledIn() {
    return VkIdSettings{QString::fromUtf8(config::kVkIdAppId).trimmed(), QUrl(QString::fromUtf8(config::kVkIdHost)),
                        QString::fromUtf8(config::kVkRedirectHost)};
}

VkIdSignIn::VkIdSignIn(VkIdSettings settings, OpenBrowser openBrowser, VkIdLimits limits, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), openBrowser_(std::move(openBrowser)), limits_(limits) {
    attemptExpiry_.setSingleShot(true);
    connect(&attemptExpiry_, &QTimer::timeout, this, &VkIdSignIn::abandonAttempt);
}

// Defined here because unique_ptr needs the complete QNetworkAccessManager to delete it, and the
// header only declares that class.
VkIdSignIn::~VkIdSignIn() = default;

bool VkIdSignIn::available() const {
    return !settings_.appId.trimmed().isEmpty() && safeOrigin(settings_.authOrigin) && openBrowser_;
}

void VkIdSignIn::login(OnToken onToken) {
    if (!available()) {
        onToken(std::nullopt);
        return;
    }
    // The older login must be answered before attempt_ is overwritten below, or its callback would
    // be lost. An exchange already running is not touched and still answers its own login.
    abandonAttempt();
    const QString verifier = pkce::randomText(kVerifierBytes);
    const QString state = pkce::randomText(kStateBytes);
    if (!openBrowser_(authorizeUrl(state, pkce::challenge(verifier)))) {
        finish(std::move(onToken), std::nullopt);
        return;
    }
    attempt_ = Attempt{verifier, state, std::move(onToken)};
    attemptExpiry_.start(limits_.attemptMs);
}

bool VkIdSignIn::handleCallback(const QString& url) {
    const QUrl callback(url, QUrl::StrictMode);
    // The empty id is ruled out first, as the scheme would otherwise be a bare "vk". Case is
    // ignored because QUrl lowercases the scheme it parses, while the app id is used as
    // configured.
    if (settings_.appId.isEmpty() || callback.scheme().compare(callbackScheme(), Qt::CaseInsensitive) != 0) {
        return false;
    }
    if (!attempt_) {
        qCWarning(platformLog) << "a VK ID answer nobody waits for is dropped";
        return true;  // late or foreign: nobody is waiting for it
    }
    // Taking the attempt out first makes it single-use: even a refused callback ends it, and a
    // repeated one finds nobody waiting.
    Attempt attempt = *std::exchange(attempt_, std::nullopt);
    attemptExpiry_.stop();
    const QUrlQuery query(callback);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (code.isEmpty() || state != attempt.state) {
        qCWarning(platformLog) << "a VK ID answer without a code, or of another sign-in, is refused";
        finish(std::move(attempt.onToken), std::nullopt);
        return true;
    }
    // Kept optional so that an absent device_id is left out of the exchange, while one present but
    // empty is still sent.
    std::optional<QString> deviceId;
    if (query.hasQueryItem(QStringLiteral("device_id"))) {
        deviceId = query.queryItemValue(QStringLiteral("device_id"), QUrl::FullyDecoded);
    }
    scope_.launch([this, code, attempt, deviceId] {
        return exchange(code, attempt.verifier, deviceId, attempt.state, attempt.onToken);
    });
    return true;
}

QString VkIdSignIn::callbackScheme() const { return QStringLiteral("vk") + settings_.appId; }

QString VkIdSignIn::redirectUri() const {
    return callbackScheme() + QStringLiteral("://") + settings_.redirectHost + QStringLiteral("/blank.html");
}

// Only the challenge travels through the browser; the verifier stays in attempt_ until exchange
// posts it, which lets the server match the code to this login.
QUrl VkIdSignIn::authorizeUrl(const QString& state, const QString& challenge) const {
    QUrlQuery query;
    query.setQueryItems({{QStringLiteral("response_type"), QStringLiteral("code")},
                         {QStringLiteral("client_id"), settings_.appId},
                         {QStringLiteral("redirect_uri"), redirectUri()},
                         {QStringLiteral("state"), state},
                         {QStringLiteral("code_challenge"), challenge},
                         {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
                         {QStringLiteral("scope"), QStringLiteral("vkid.personal_info")}});
    QUrl url = endpoint(settings_.authOrigin, QStringLiteral("/authorize"));
    url.setQuery(query);
    return url;
}

// Parameters are taken by value so that the coroutine's frame owns them after handleCallback has
// returned.
QCoro::Task<> VkIdSignIn::exchange(QString code, QString verifier, std::optional<QString> deviceId, QString state,
                                   OnToken onToken) {
    QList<std::pair<QString, QString>> fields{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                              {QStringLiteral("code"), code},
                                              {QStringLiteral("code_verifier"), verifier},
                                              {QStringLiteral("client_id"), settings_.appId},
                                              {QStringLiteral("redirect_uri"), redirectUri()},
                                              {QStringLiteral("state"), state}};
    if (deviceId) {
        fields.append({QStringLiteral("device_id"), *deviceId});
    }
    QNetworkRequest request(endpoint(settings_.authOrigin, QStringLiteral("/oauth2/auth")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = http().post(request, formBody(fields));
    const QPointer<QNetworkReply> alive(reply);
    std::optional<QString> token;
    // The wait ends when the reply finishes or exchangeMs runs out. After a timeout the reply is
    // unfinished and the token stays empty; cancellation is caught so that the cleanup and the
    // answer below still happen.
    try {
        async::Wait wait([alive] {
            if (alive) {
                alive->abort();
            }
        });
        wait.wakeOn(reply, &QNetworkReply::finished);
        wait.wakeAfter(limits_.exchangeMs);
        co_await wait;
        if (alive && alive->isFinished()) {
            token = tokenOf(*alive);
        }
    } catch (const async::Cancelled&) {}
    if (alive) {
        alive->abort();
        // Deletion is deferred because the coroutine may have been resumed from within the reply's
        // own finished signal.
        alive->deleteLater();
    }
    finish(std::move(onToken), std::move(token));
}

void VkIdSignIn::finish(OnToken onToken, std::optional<QString> token) {
    // Queued, so the callback runs from the event loop and not inside login or handleCallback, and
    // may itself start a new login. Qt drops the call if this object is destroyed first.
    QMetaObject::invokeMethod(
        this, [onToken = std::move(onToken), token = std::move(token)] { onToken(token); }, Qt::QueuedConnection);
}

void VkIdSignIn::abandonAttempt() {
    attemptExpiry_.stop();
    if (attempt_) {
        // attempt_ is emptied as its callback is taken, so the same login cannot be answered again
        // from here.
        finish(std::exchange(attempt_, std::nullopt)->onToken, std::nullopt);
    }
}

QNetworkAccessManager& VkIdSignIn::http() {
    if (!http_) {
        http_ = std::make_unique<QNetworkAccessManager>();
    }
    return *http_;
}

}  // namespace velmora::platform
