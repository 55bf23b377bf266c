#pragma once

#include "platform/PlatformServices.h"
#include "platform/SecretStore.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace velmora::platform {

class TokenVault;

// The device services of this machine (a Linux desktop). What the desktop cannot do yet answers the
// way the phone answers a refusal: no position, no photo, no dictation, no VK ID token.
class DesktopPlatform final : public PlatformServices {
public:
    struct Options {
        model::ClientKind client = model::ClientKind::IOS;
        bool pushAvailable = false;
        QUrl service;                                     // its origin may be opened over plain http
        std::unique_ptr<SecretStore> secrets;             // where the token outlives the process
        QString settingsFile;                             // where a pending sign-in is kept
        std::function<bool(const QUrl&)> openExternally;  // hands a link to the desktop
    };

    // The keychain, the user's configuration folder, the desktop's link handling, the service's address.
    static Options standardOptions();

    explicit DesktopPlatform(Options options);
    ~DesktopPlatform() override;

    // Reads the stored token into memory; the app runs it before it boots.
    QCoro::Task<> loadToken();

    model::ClientKind client() const override;
    bool locationAllowed() const override;
    bool notificationsAllowed() const override;
    bool pushAvailable() const override;
    std::optional<QString> savedToken() const override;
    bool speechAvailable() const override;
    void setSavedToken(std::optional<QString> token) override;
    QCoro::Task<std::optional<model::LatLon>> currentPosition() override;
    void dial(const QString& number) override;
    Stop listen(OnSpeech onResult, OnEnd onEnd) override;
    void loginTelegram(const QString& url) override;
    void loginVk(OnToken onToken) override;
    void openUrl(const QString& url) override;
    void pickPhoto(OnBytes onBytes) override;
    QCoro::Task<std::optional<QString>> pushToken() override;
    QCoro::Task<bool> requestNotifications() override;
    void share(const QString& url, const QString& text) override;
    void startStream(qint32 intervalSec) override;
    void stopStream() override;
    std::optional<PendingSignIn> pendingSignIn() const override;
    void setPendingSignIn(std::optional<PendingSignIn> pending) override;
    bool tokenInMemoryOnly() const override;
    bool takeMemoryOnlyNotice() override;

private:
    model::ClientKind client_;
    bool pushAvailable_;
    QUrl service_;
    QString settingsFile_;
    std::function<bool(const QUrl&)> openExternally_;
    std::shared_ptr<TokenVault> token_;
};

}  // namespace velmora::platform
