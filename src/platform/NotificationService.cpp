/*
 * Shows, replaces and closes desktop notifications over D-Bus and turns a click on one into a call
 * to the tap handler. A post that passes the rate limit gets an entry in shown_ and goes out as
 * Notify; the answer brings the server's id, under which the link is kept, since the server's
 * signals name only that id. Calls to the server are asynchronous, so an answer may find its entry
 * gone and is checked against generation_ and shown_ first. Taps are heard only after start().
 */
#include "platform/NotificationService.h"

#include "async/Wait.h"
#include "platform/Log.h"
#include "platform/SteadyClock.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <memory>

namespace velmora::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The action key that the notification specification reserves for a click on the notification
// itself.
const QString kDefaultAction = QStringLiteral("default");

QDBusMessage call(const QString& method) { return QDBusMessage::createMethodCall(kService, kPath, kInterface, method); }

}  // namespace

NotificationService::NotificationService(QDBusConnection bus, int answerLimitMs, NotificationLimits limits,
                                         QObject* parent)
    : QObject(parent), bus_(std::move(bus)), answerLimitMs_(answerLimitMs), limits_(std::move(limits)) {
    if (!limits_.monotonicMs)
        limits_.monotonicMs = steadyClockMs;
}

void NotificationService::start(OnTap onTap) {
    if (started_) {
        return;
    }
    started_ = true;
    onTap_ = std::move(onTap);
    // These slots are found by their text at run time: a renamed slot or a changed parameter still
    // compiles but is no longer called.
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                 SLOT(onActivationToken(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
    learnAllowed();
}

void NotificationService::learnAllowed() {
    // Any answer but an error counts as allowed; what the server says about itself is not read.
    // The watcher is a child of the service, so no answer reaches a service that has gone.
    auto* watcher =
        new QDBusPendingCallWatcher(bus_.asyncCall(call(QStringLiteral("GetServerInformation")), answerLimitMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        allowed_ = !watcher->isError();
        watcher->deleteLater();
    });
}

QCoro::Task<bool> NotificationService::request() {
    QDBusPendingCallWatcher watcher(bus_.asyncCall(call(QStringLiteral("GetServerInformation")), answerLimitMs_));
    async::Wait wait;
    wait.wakeOn(&watcher, &QDBusPendingCallWatcher::finished);
    // A call that failed at once is finished before the wait begins, and its signal may not come
    // again.
    wait.skipIf(watcher.isFinished());
    co_await wait;
    allowed_ = watcher.isFinished() && !watcher.isError();
    co_return allowed_;
}

void NotificationService::post(const LocalNotification& notification) {
    if (!withinRate()) {
        qCWarning(platformLog) << "a notification past the rate is dropped";
        return;
    }
    // A replacement keeps its identifier's place in the order, so posting again does not make a
    // notification younger.
    if (!shown_.contains(notification.identifier)) {
        shownOrder_.append(notification.identifier);
        keepShownBounded();
    }
    // The reference is taken after the trimming, because erasing from the hash could invalidate
    // it.
    Shown& shown = shown_[notification.identifier];
    if (shown.sending) {
        // Only the newest waiting post is kept: if B and then C arrive while A is being sent, C
        // follows A and B is never shown.
        shown.next = notification;
        return;
    }
    send(notification);
}

bool NotificationService::withinRate() {
    const qint64 now = limits_.monotonicMs();
    // With 5 posts per 10000 ms, posts at 0, 1, 2, 3 and 4 s fill the window: one at 9 s is
    // refused, one at 10 s passes as the first drops out. A refused post is not recorded, so it
    // does not prolong the wait.
    recentPostsMs_.removeIf([&](qint64 at) { return now - at >= limits_.windowMs; });
    if (recentPostsMs_.size() >= limits_.burst)
        return false;
    recentPostsMs_.append(now);
    return true;
}

// The desktop keeps what it was shown, so the oldest is taken off it as well: a notification whose tap
// the client no longer knows would open nothing.
void NotificationService::keepShownBounded() {
    while (shownOrder_.size() > limits_.shownAtMost) {
        const QString oldest = shownOrder_.first();
        // An id of 0 means the server has not named it yet; the answer to its Notify then finds no
        // entry and closes it.
        if (const uint serverId = shown_.value(oldest).serverId; serverId != 0)
            closeOnServer(serverId);
        forget(oldest);
    }
}

// The identifier is taken by value: onClosed passes a key that lives in the very entry erased
// here.
void NotificationService::forget(QString identifier) {
    shownOrder_.removeOne(identifier);
    if (const auto shown = shown_.constFind(identifier); shown != shown_.constEnd()) {
        links_.remove(shown->serverId);
        activationTokens_.remove(shown->serverId);
        shown_.erase(shown);
    }
}

void NotificationService::send(const LocalNotification& notification) {
    Shown& shown = shown_[notification.identifier];
    shown.sending = true;
    QDBusMessage notify = call(QStringLiteral("Notify"));
    // The order and types are fixed by Notify: the second argument is the id to replace, 0 for a
    // new notification; actions come as pairs of key and label; -1 leaves the display time to the
    // server.
    notify << QCoreApplication::applicationName() << shown.serverId << QString() << notification.title
           << notification.body << QStringList{kDefaultAction, notification.title}
           << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("velmora")}} << qint32(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify, answerLimitMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, notification, sent = generation_] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        const auto kept = shown_.find(notification.identifier);
        // The generation is needed beside the lookup: after a withdrawal the same identifier may
        // have been posted again, and the old answer must not be written into the new entry.
        if (sent != generation_ || kept == shown_.end()) {
            // Withdrawn or forgotten while the server named it: it must not stay on the desktop either.
            if (!reply.isError())
                closeOnServer(reply.value());
            return;
        }
        Shown& shown = *kept;
        shown.sending = false;
        if (!reply.isError()) {
            // The server may answer with another id than the one replaced, so the old link goes
            // first. After an error the former id and link stay, as the earlier notification may
            // still be shown.
            links_.remove(shown.serverId);
            shown.serverId = reply.value();
            links_.insert(shown.serverId, notification.link);
        }
        if (shown.next) {
            send(*std::exchange(shown.next, std::nullopt));
        }
    });
}

void NotificationService::withdrawAll() {
    // Answers still on their way carry the old number, so their handlers close what they brought
    // instead of keeping it.
    ++generation_;
    for (const uint serverId : links_.keys())
        closeOnServer(serverId);
    links_.clear();
    activationTokens_.clear();
    shown_.clear();
    shownOrder_.clear();
}

// The answer is not waited for; callers drop their own records whatever the server does.
void NotificationService::closeOnServer(uint serverId) {
    QDBusMessage close = call(QStringLiteral("CloseNotification"));
    close << serverId;
    bus_.asyncCall(close, answerLimitMs_);
}

void NotificationService::onActivationToken(uint id, const QString& token) {
    // The signal can concern another program's notification, so a token is kept only for an id
    // with a link here.
    if (links_.contains(id)) {
        activationTokens_.insert(id, token);
    }
}

void NotificationService::onActionInvoked(uint id, const QString& action) {
    // The token is taken out whichever action was invoked, so it is not used a second time.
    const QString token = activationTokens_.take(id);
    const auto link = links_.constFind(id);
    if (action == kDefaultAction && link != links_.constEnd() && onTap_) {
        onTap_(*link, token);
    }
}

void NotificationService::onClosed(uint id, uint) {
    // A closed notification cannot be replaced any more: the next one with its identifier is new.
    links_.remove(id);
    activationTokens_.remove(id);
    for (auto shown = shown_.cbegin(); shown != shown_.cend(); ++shown) {
        // An entry being sent stays although its old notification closed: the pending answer
        // brings a new id and needs the entry to store it.
        if (shown->serverId == id && !shown->sending) {
            forget(shown.key());
            return;
        }
    }
}

}  // namespace velmora::platform
