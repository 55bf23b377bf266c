#include "platform/NotificationService.h"

#include "async/Wait.h"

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
const QString kDefaultAction = QStringLiteral("default");

QDBusMessage call(const QString& method) { return QDBusMessage::createMethodCall(kService, kPath, kInterface, method); }

}  // namespace

NotificationService::NotificationService(QDBusConnection bus, int answerLimitMs, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), answerLimitMs_(answerLimitMs) {}

void NotificationService::start(OnTap onTap) {
    if (started_) {
        return;
    }
    started_ = true;
    onTap_ = std::move(onTap);
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                 SLOT(onActivationToken(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
    learnAllowed();
}

void NotificationService::learnAllowed() {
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
    wait.skipIf(watcher.isFinished());
    co_await wait;
    allowed_ = watcher.isFinished() && !watcher.isError();
    co_return allowed_;
}

void NotificationService::post(const LocalNotification& notification) {
    Shown& shown = shown_[notification.identifier];
    if (shown.sending) {
        shown.next = notification;
        return;
    }
    send(notification);
}

void NotificationService::send(const LocalNotification& notification) {
    Shown& shown = shown_[notification.identifier];
    shown.sending = true;
    QDBusMessage notify = call(QStringLiteral("Notify"));
    notify << QCoreApplication::applicationName() << shown.serverId << QString() << notification.title
           << notification.body << QStringList{kDefaultAction, notification.title}
           << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("velmora")}} << qint32(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify, answerLimitMs_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, notification, sent = generation_] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (sent != generation_) {
            if (!reply.isError())
                closeOnServer(reply.value());
            return;
        }
        Shown& shown = shown_[notification.identifier];
        shown.sending = false;
        if (!reply.isError()) {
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
    ++generation_;
    for (const uint serverId : links_.keys())
        closeOnServer(serverId);
    links_.clear();
    activationTokens_.clear();
    shown_.clear();
}

void NotificationService::closeOnServer(uint serverId) {
    QDBusMessage close = call(QStringLiteral("CloseNotification"));
    close << serverId;
    bus_.asyncCall(close, answerLimitMs_);
}

void NotificationService::onActivationToken(uint id, const QString& token) {
    if (links_.contains(id)) {
        activationTokens_.insert(id, token);
    }
}

void NotificationService::onActionInvoked(uint id, const QString& action) {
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
    for (auto shown = shown_.begin(); shown != shown_.end(); ++shown) {
        if (shown->serverId == id && !shown->sending) {
            shown_.erase(shown);
            return;
        }
    }
}

}  // namespace velmora::platform
