#pragma once

#include "async/TaskScope.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace velmora::platform {

struct VkIdSettings {
    QString appId;         // blank: VK ID sign-in is not offered and answers nothing at once
    QUrl authOrigin;       // where "/authorize" and "/oauth2/auth" are; https, or http on loopback only
    QString redirectHost;  // only a part of the redirect address

    static VkIdSettings compiledIn();
};

struct VkIdLimits {
    int exchangeMs = 30000;          // the whole token exchange
    int attemptMs = 10 * 60 * 1000;  // a browser that never comes back
};

// VK ID sign-in by the authorisation code with a proof key: the authorisation page opens in the
// system browser, which comes back through the app's "vk<app id>" scheme to handleCallback; the code
// is then exchanged for the access token with a network client of its own. Every login is answered
// once, on the main thread, with the token or nothing; a newer login answers the older with nothing.
class VkIdSignIn : public QObject {
    Q_OBJECT

public:
    using OnToken = std::function<void(std::optional<QString> token)>;
    using OpenBrowser = std::function<bool(const QUrl&)>;

    VkIdSignIn(VkIdSettings settings, OpenBrowser openBrowser, VkIdLimits limits = {}, QObject* parent = nullptr);
    ~VkIdSignIn() override;

    // False when the settings leave no way to sign in (no app id, an unsafe origin, no browser): a
    // login then answers nothing at once.
    bool available() const;
    void login(OnToken onToken);
    // True when `url` is this app's VK ID callback: it then ends the sign-in in progress (if any) and
    // must not be handled as a link into the app.
    bool handleCallback(const QString& url);

    QString callbackScheme() const;
    QString redirectUri() const;
    // The authorisation page's address for one attempt, its query items in the order VK ID documents.
    QUrl authorizeUrl(const QString& state, const QString& challenge) const;

private:
    struct Attempt {
        QString verifier;
        QString state;
        OnToken onToken;
    };

    QCoro::Task<> exchange(QString code, QString verifier, std::optional<QString> deviceId, QString state,
                           OnToken onToken);
    void finish(OnToken onToken, std::optional<QString> token);
    void abandonAttempt();
    QNetworkAccessManager& http();

    VkIdSettings settings_;
    OpenBrowser openBrowser_;
    VkIdLimits limits_;
    std::optional<Attempt> attempt_;
    QTimer attemptExpiry_;
    std::unique_ptr<QNetworkAccessManager> http_;
    async::TaskScope scope_;  // last: exchanges unwind while the members above are alive
};

}  // namespace velmora::platform
