#pragma once

#include "platform/Dictation.h"
#include "platform/LocationService.h"
#include "platform/NotificationService.h"
#include "platform/PhotoPicker.h"
#include "platform/PlatformServices.h"
#include "platform/SecretStore.h"
#include "platform/SettingsFile.h"
#include "platform/VkIdSignIn.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace velmora::platform {

class TokenVault;

// The device services of this machine (a Linux desktop), each a service of its own; a service left out
// of the options is this machine's standard one.
class DesktopPlatform final : public PlatformServices {
public:
    struct Options {
        model::ClientKind client = model::ClientKind::IOS;
        bool pushAvailable = false;
        QUrl service;                                              // its origin may be opened over plain http
        std::unique_ptr<SecretStore> secrets;                      // where the token outlives the process
        QString signedOutMark;                                     // see TokenVault; none when empty
        QString settingsFile;                                      // where a pending sign-in is kept
        std::function<bool(const QUrl&)> openExternally;           // hands a link to the desktop
        std::function<bool(const QString& scheme)> handlesScheme;  // the desktop has a program for it
        std::unique_ptr<LocationService> location;
        std::unique_ptr<NotificationService> notifications;
        std::unique_ptr<PhotoPicker> photos;
        std::unique_ptr<Dictation> speech;
        std::unique_ptr<VkIdSignIn> vkId;  // the standard one opens the browser with openExternally
    };

    // The keychain, the user's configuration folder, the desktop's link handling, the service's address.
    static Options standardOptions();

    explicit DesktopPlatform(Options options);
    ~DesktopPlatform() override;

    // Reads the stored token into memory; the app runs it before it boots.
    QCoro::Task<> loadToken();
    // Where streamed fixes go (the repository); until it is set they are dropped.
    void setStreamSink(std::function<QCoro::Task<>(model::LatLon point, qint32 intervalSec)> sink);

    model::ClientKind client() const override;
    bool locationAllowed() const override;
    bool locationServicePresent() const override;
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
    bool vkIdAvailable() const override;
    void openUrl(const QString& url) override;
    void pickPhoto(OnPhoto onPhoto) override;
    QCoro::Task<std::optional<QString>> pushToken() override;
    QCoro::Task<bool> requestNotifications() override;
    void share(const QString& url, const QString& text) override;
    void startStream(qint32 intervalSec) override;
    void stopStream() override;
    bool streaming() const override;
    std::optional<PendingSignIn> pendingSignIn() const override;
    void setPendingSignIn(std::optional<PendingSignIn> pending) override;
    void startNotifications(OnTap onTap) override;
    void notify(const LocalNotification& notification) override;
    void withdrawNotifications() override;
    bool takeSignInCallback(const QString& url) override;
    bool tokenInMemoryOnly() const override;
    bool takeMemoryOnlyNotice() override;
    bool tokenStoreLocked() const override;

private:
    model::ClientKind client_;
    bool pushAvailable_;
    QUrl service_;
    SettingsFile settings_;
    std::function<bool(const QUrl&)> openExternally_;
    std::function<bool(const QString&)> handlesScheme_;
    std::shared_ptr<TokenVault> token_;
    std::unique_ptr<LocationService> location_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<PhotoPicker> photos_;
    std::unique_ptr<Dictation> speech_;
    std::unique_ptr<VkIdSignIn> vkId_;
};

}  // namespace velmora::platform
