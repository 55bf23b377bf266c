#pragma once

#include "platform/PlatformServices.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <utility>

namespace velmora::test {

// Device services a test scripts by setting the public fields, and reads back what was asked of them.
class FakePlatform final : public platform::PlatformServices {
public:
    model::ClientKind clientKind = model::ClientKind::IOS;
    bool push = false;
    std::optional<QString> token;
    std::optional<QString> deviceToken;
    // Answers of currentPosition in order; once used up the position is none.
    QList<std::optional<model::LatLon>> positions;
    int positionDelayMs = 0;  // how long each answer of currentPosition takes
    std::optional<platform::PendingSignIn> pending;
    bool locationPermission = true;
    bool locationService = true;  // the machine has a location service at all
    bool notifications = false;
    bool memoryOnly = false;          // no keychain answered: the token lives in memory
    bool memoryOnlyNotice = false;    // the one notice of it is still to be given
    bool keychainLocked = false;      // the keychain stayed locked after asking the user
    bool notificationsGrant = false;  // the answer to requestNotifications, kept as the permission
    // Answers of pickPhoto in order; once used up the pick answers none.
    QList<platform::PickedPhoto> photos;
    std::optional<QString> vkToken;  // the answer to every loginVk
    bool vkId = true;                // the build has a VK ID app id
    bool speech = false;
    QString signInScheme;  // links of this scheme are taken as sign-in callbacks
    // What a dictation hears before it ends: (text, isFinal) in order.
    QList<std::pair<QString, bool>> speechResults;
    bool speechEnds = true;  // false: the dictation goes on after its results until it is stopped

    QList<std::optional<QString>> tokenWrites;
    QStringList openedUrls;
    QStringList dialled;
    QList<std::pair<QString, QString>> shared;  // (url, text)
    QList<qint32> streamStarts;
    int streamStops = 0;
    QStringList streamSteps;  // "start <interval>" and "stop", in the order they were asked
    int pushTokenAsks = 0;
    int photoPicks = 0;
    int vkLogins = 0;
    int speechStops = 0;
    QList<platform::LocalNotification> notified;
    OnTap notificationTap;  // set once the notification service started
    int notificationStarts = 0;
    QStringList signInCallbacks;

    model::ClientKind client() const override { return clientKind; }
    bool locationAllowed() const override { return locationPermission; }
    bool locationServicePresent() const override { return locationService; }
    bool notificationsAllowed() const override { return notifications; }
    bool pushAvailable() const override { return push; }
    std::optional<QString> savedToken() const override { return token; }
    bool speechAvailable() const override { return speech; }
    void setSavedToken(std::optional<QString> value) override;
    QCoro::Task<std::optional<model::LatLon>> currentPosition() override;
    void dial(const QString& number) override { dialled << number; }
    Stop listen(OnSpeech onResult, OnEnd onEnd) override;
    void loginTelegram(const QString& url) override { openedUrls << url; }
    void loginVk(OnToken onToken) override;
    bool vkIdAvailable() const override { return vkId; }
    void openUrl(const QString& url) override { openedUrls << url; }
    void pickPhoto(OnPhoto onPhoto) override;
    QCoro::Task<std::optional<QString>> pushToken() override;
    QCoro::Task<bool> requestNotifications() override;
    void share(const QString& url, const QString& text) override { shared.append({url, text}); }
    void startStream(qint32 intervalSec) override {
        streamStarts << intervalSec;
        streamSteps << QStringLiteral("start %1").arg(intervalSec);
    }
    void stopStream() override {
        ++streamStops;
        streamSteps << QStringLiteral("stop");
    }
    // Asked to stream, and with a position source to stream from.
    bool streaming() const override {
        return locationPermission && !streamStarts.isEmpty() && streamSteps.last() != u"stop" &&
               streamStarts.last() >= 1;
    }
    std::optional<platform::PendingSignIn> pendingSignIn() const override { return pending; }
    void setPendingSignIn(std::optional<platform::PendingSignIn> value) override { pending = std::move(value); }
    void startNotifications(OnTap onTap) override;
    void notify(const platform::LocalNotification& notification) override { notified << notification; }
    void withdrawNotifications() override { notified.clear(); }
    bool takeSignInCallback(const QString& url) override;
    bool tokenInMemoryOnly() const override { return memoryOnly; }
    bool takeMemoryOnlyNotice() override { return std::exchange(memoryOnlyNotice, false); }
    bool tokenStoreLocked() const override { return keychainLocked; }

    // From a hold until its release every currentPosition waits, as a device still finding its fix.
    void holdPositions();
    void releasePositions() { positionGate_.reset(); }
    // The askers waiting for a position now.
    int positionsAsked() const { return positionAskers_; }

private:
    std::unique_ptr<QObject> positionGate_;  // its end wakes the askers
    int positionAskers_ = 0;
};

}  // namespace velmora::test
