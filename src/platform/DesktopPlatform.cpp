/*
 * Puts the desktop's services behind one platform object. The constructor takes the services it is
 * given and builds standard ones for those left null; most methods then forward to the member that
 * does the work. Links leave through the openExternally_ callable, and what cannot be handed to
 * another program, such as a number to dial, is shown in a dialog on the app's window. A Telegram
 * sign-in in progress is kept in the settings as a nonce and its expiry.
 */
#include "platform/DesktopPlatform.h"

#include "platform/AppWindowDialog.h"
#include "platform/ExternalLinks.h"
#include "platform/KeychainStore.h"
#include "platform/LinkHandlers.h"
#include "platform/ServiceAddress.h"
#include "platform/ShareDialog.h"
#include "platform/TokenVault.h"

#include <QApplication>
#include <QDesktopServices>
#include <QStandardPaths>

namespace velmora::platform {
namespace {

const QString kNonceKey = QStringLiteral("telegramSignIn/nonce");
const QString kExpiryKey = QStringLiteral("telegramSignIn/expiresAt");

// Keeps the service given, else builds one from `args`. The arguments are evaluated at the call
// either way, so the constructor below makes a NoSpeechEngine even when a speech service was
// passed in.
template <typename Service, typename... Args>
std::unique_ptr<Service> orStandard(std::unique_ptr<Service> given, Args&&... args) {
    return given ? std::move(given) : std::make_unique<Service>(std::forward<Args>(args)...);
}

void showOnAppWindow(const ShareDialog::Contents& contents) {
    // Without a widget application there is nothing to show the dialog on, as a phone without a window.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    auto* dialog = new ShareDialog(contents);
    // The dialog has no parent to free it and show() returns at once, so it deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // This has to come before show(), as the dialog is centred by a filter that waits for its Show
    // event.
    belongToAppWindow(dialog);
    dialog->show();
}

}  // namespace

// Location, notifications, photos, speech and vkId are not set here; the constructor makes the
// standard one for whichever is null.
DesktopPlatform::Options DesktopPlatform::standardOptions() {
    Options options;
    options.service = QUrl(serviceBaseUrl());
    options.secrets = std::make_unique<KeychainStore>(QStringLiteral("velmora"), QStringLiteral("token"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    options.settingsFile = folder + QStringLiteral("/velmora.ini");
    options.signedOutMark = folder + QStringLiteral("/signed-out");
    // The result matters: dial() falls back to its dialog when this returns false.
    options.openExternally = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    options.handlesScheme = desktopHandlesScheme;
    return options;
}

// vkId_ is built from the member openExternally_, since the option has been moved from by then.
// Members are initialised in the order of their declaration, so openExternally_ must stay declared
// before vkId_.
DesktopPlatform::DesktopPlatform(Options options)
    : client_(options.client),
      pushAvailable_(options.pushAvailable),
      service_(std::move(options.service)),
      settings_(std::move(options.settingsFile)),
      openExternally_(std::move(options.openExternally)),
      handlesScheme_(options.handlesScheme ? std::move(options.handlesScheme) : desktopHandlesScheme),
      token_(TokenVault::create(std::move(options.secrets), {.signedOutMark = std::move(options.signedOutMark)})),
      location_(orStandard(std::move(options.location))),
      notifications_(orStandard(std::move(options.notifications))),
      photos_(orStandard(std::move(options.photos))),
      speech_(orStandard(std::move(options.speech), std::make_unique<NoSpeechEngine>())),
      vkId_(orStandard(std::move(options.vkId), VkIdSettings::compiledIn(), openExternally_)) {}

DesktopPlatform::~DesktopPlatform() = default;

QCoro::Task<> DesktopPlatform::loadToken() { co_await token_->load(); }

void DesktopPlatform::setStreamSink(std::function<QCoro::Task<>(model::LatLon, qint32)> sink) {
    location_->setSink(std::move(sink));
}

model::ClientKind DesktopPlatform::client() const { return client_; }

bool DesktopPlatform::locationAllowed() const { return location_->allowed(); }

bool DesktopPlatform::locationServicePresent() const { return location_->present(); }

bool DesktopPlatform::notificationsAllowed() const { return notifications_->allowed(); }

bool DesktopPlatform::pushAvailable() const { return pushAvailable_; }

std::optional<QString> DesktopPlatform::savedToken() const { return token_->token(); }

bool DesktopPlatform::speechAvailable() const { return speech_->available(); }

void DesktopPlatform::setSavedToken(std::optional<QString> token) { token_->set(std::move(token)); }

QCoro::Task<std::optional<model::LatLon>> DesktopPlatform::currentPosition() { return location_->position(); }

// A desktop seldom has a program for calls: then the number is offered to call from elsewhere.
void DesktopPlatform::dial(const QString& number) {
    const std::optional<QUrl> url = dialUrl(number);
    if (!url) {
        return;
    }
    // Opening is tried only when a program handles the scheme. The dialog appears both when none
    // does and when the opening fails; it shows the URL's path, which is the part without the
    // scheme.
    if (!handlesScheme_(url->scheme()) || !openExternally_(*url)) {
        showOnAppWindow(ShareDialog::number(url->path()));
    }
}

PlatformServices::Stop DesktopPlatform::listen(OnSpeech onResult, OnEnd onEnd) {
    return speech_->listen(std::move(onResult), std::move(onEnd));
}

// Goes through openUrl(), so the sign-in link has to pass the same check as other links.
void DesktopPlatform::loginTelegram(const QString& url) { openUrl(url); }

void DesktopPlatform::loginVk(OnToken onToken) { vkId_->login(std::move(onToken)); }

bool DesktopPlatform::vkIdAvailable() const { return vkId_->available(); }

void DesktopPlatform::openUrl(const QString& url) {
    // Strict parsing leaves a malformed address invalid, where Qt's default mode would try to
    // repair it. A link that mayOpenExternally() refuses is dropped without a word to the caller.
    const QUrl parsed(url, QUrl::StrictMode);
    if (mayOpenExternally(parsed, service_)) {
        openExternally_(parsed);
    }
}

void DesktopPlatform::pickPhoto(OnPhoto onPhoto) { photos_->pick(std::move(onPhoto)); }

// No push token is obtained here: the coroutine finishes at once with an empty optional.
QCoro::Task<std::optional<QString>> DesktopPlatform::pushToken() { co_return std::nullopt; }

QCoro::Task<bool> DesktopPlatform::requestNotifications() { return notifications_->request(); }

void DesktopPlatform::share(const QString& url, const QString& text) { showOnAppWindow(ShareDialog::link(url, text)); }

void DesktopPlatform::startStream(qint32 intervalSec) { location_->startStream(intervalSec); }

void DesktopPlatform::stopStream() { location_->stopStream(); }

bool DesktopPlatform::streaming() const { return location_->streaming(); }

std::optional<PendingSignIn> DesktopPlatform::pendingSignIn() const {
    const QString nonce = settings_.value(kNonceKey);
    const QDateTime expiresAt = QDateTime::fromString(settings_.value(kExpiryKey), Qt::ISODateWithMs);
    // A missing nonce or an unreadable expiry counts as no sign-in at all. An expiry already past
    // is still returned, so comparing it with the clock is left to the caller.
    if (nonce.isEmpty() || !expiresAt.isValid()) {
        return std::nullopt;
    }
    return PendingSignIn{nonce, expiresAt};
}

// The nonce lets a sign-in link in, so no other local user may read it (see SettingsFile).
void DesktopPlatform::setPendingSignIn(std::optional<PendingSignIn> pending) {
    // Both keys go into one change, so nonce and expiry are replaced together. Clearing passes
    // null strings, and pendingSignIn() takes an empty nonce for none. The expiry is turned to UTC
    // because Qt writes a local time without its offset, and it would then be read back as another
    // moment if the time zone had changed.
    settings_.change({{kNonceKey, pending ? pending->nonce : QString()},
                      {kExpiryKey, pending ? pending->expiresAt.toUTC().toString(Qt::ISODateWithMs) : QString()}});
}

void DesktopPlatform::startNotifications(OnTap onTap) { notifications_->start(std::move(onTap)); }

void DesktopPlatform::notify(const LocalNotification& notification) { notifications_->post(notification); }

void DesktopPlatform::withdrawNotifications() { notifications_->withdrawAll(); }

// Handled by the same vkId_ object that loginVk() starts the sign-in on.
bool DesktopPlatform::takeSignInCallback(const QString& url) { return vkId_->handleCallback(url); }

bool DesktopPlatform::tokenInMemoryOnly() const { return token_->memoryOnly(); }

bool DesktopPlatform::takeMemoryOnlyNotice() { return token_->takeMemoryOnlyNotice(); }

bool DesktopPlatform::tokenStoreLocked() const { return token_->locked(); }

}  // namespace velmora::platform
