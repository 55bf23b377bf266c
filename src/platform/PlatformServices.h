#pragma once

#include "model/Enumerations.h"
#include "model/LatLon.h"
#include "platform/LocalNotification.h"
#include "platform/PendingSignIn.h"
#include "platform/PickedPhoto.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace velmora::platform {

// The one door from the shared code to this machine's device services. A failure comes back as an
// absent result (no position, no bytes, no token, the end of a dictation); no member shows a message
// of its own, the calling screen decides what to say. Callbacks are answered on the main thread.
class PlatformServices {
public:
    using OnSpeech = std::function<void(const QString& text, bool isFinal)>;
    using OnEnd = std::function<void()>;
    using Stop = std::function<void()>;
    using OnToken = std::function<void(std::optional<QString> token)>;
    using OnPhoto = std::function<void(PickedPhoto picked)>;
    using OnLink = std::function<void(const QString& link)>;
    // A tap's link, and the token the desktop gave for bringing the window forward (empty when none).
    using OnTap = std::function<void(const QString& link, const QString& activationToken)>;

    virtual ~PlatformServices() = default;

    virtual model::ClientKind client() const = 0;
    virtual bool locationAllowed() const = 0;
    // This machine has a location service at all: without one there is no access to allow.
    virtual bool locationServicePresent() const = 0;
    virtual bool notificationsAllowed() const = 0;
    virtual bool pushAvailable() const = 0;
    virtual std::optional<QString> savedToken() const = 0;
    virtual bool speechAvailable() const = 0;
    virtual void setSavedToken(std::optional<QString> token) = 0;
    virtual QCoro::Task<std::optional<model::LatLon>> currentPosition() = 0;
    virtual void dial(const QString& number) = 0;
    virtual Stop listen(OnSpeech onResult, OnEnd onEnd) = 0;
    virtual void loginTelegram(const QString& url) = 0;
    virtual void loginVk(OnToken onToken) = 0;
    // Whether this build can sign in with VK ID at all (it was given an app id); the sign-in screen
    // offers only the ways that can work.
    virtual bool vkIdAvailable() const = 0;
    virtual void openUrl(const QString& url) = 0;
    virtual void pickPhoto(OnPhoto onPhoto) = 0;
    virtual QCoro::Task<std::optional<QString>> pushToken() = 0;
    virtual QCoro::Task<bool> requestNotifications() = 0;
    virtual void share(const QString& url, const QString& text) = 0;
    virtual void startStream(qint32 intervalSec) = 0;
    virtual void stopStream() = 0;
    // This device sends its fixes now: streaming was asked for in this run, and a position source is
    // there to give them. Nothing resumes streaming at a start, whatever the service's presence says.
    virtual bool streaming() const = 0;

    // The Telegram sign-in this client started and has not finished; it outlives a restart, because the
    // sign-in page may hand its link back to a freshly started app.
    virtual std::optional<PendingSignIn> pendingSignIn() const = 0;
    virtual void setPendingSignIn(std::optional<PendingSignIn> pending) = 0;

    // Starts the notification service once: it learns whether notifications are allowed, and from then
    // on a tap on a notification hands its link to onTap.
    virtual void startNotifications(OnTap onTap) = 0;
    // Shown at once; the caller decides whether the moment is right.
    virtual void notify(const LocalNotification& notification) = 0;
    // Takes back every notification shown so far: they belong to a session that ended.
    virtual void withdrawNotifications() = 0;
    // True when `url` is the browser coming back to a sign-in these services started (VK ID); such a
    // link ends that sign-in and is no link into the app.
    virtual bool takeSignInCallback(const QString& url) = 0;

    // True when no keychain answered: the token then lasts only as long as the process.
    virtual bool tokenInMemoryOnly() const = 0;
    // True exactly once after the token fell back to memory, so the user is told a single time.
    virtual bool takeMemoryOnlyNotice() = 0;
    // True while the keychain stays locked after asking the user: its prompt was dismissed, or none
    // could be shown. The keychain then did answer, and saying it does not would send the user looking
    // for a fault.
    virtual bool tokenStoreLocked() const = 0;
};

}  // namespace velmora::platform
