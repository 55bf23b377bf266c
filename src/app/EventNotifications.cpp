/*
 * Each event the repository emits reaches onEvent, which drops it when the platform does not allow
 * notifications or the app is active. Otherwise notificationFor picks a text and a link for it,
 * and the platform shows the result. A dropped event is not kept for later. The platform is held
 * by reference, so it must outlive this object.
 */
#include "app/EventNotifications.h"

#include "data/Repo.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"

#include <QGuiApplication>

namespace velmora::app {
namespace {

// A response.status event counts only with the status CHOSEN; other statuses, like unknown types,
// give no key and so no notification.
std::optional<QString> bodyKey(const model::SseEventDto& event) {
    if (event.type == u"dispatch.new") {
        return QStringLiteral("notify.dispatch");
    }
    if (event.type == u"response.new") {
        return QStringLiteral("notify.responseNew");
    }
    if (event.type == u"message.new") {
        return QStringLiteral("notify.message");
    }
    if (event.type == u"response.status" && event.status == model::ResponseStatus::CHOSEN) {
        return QStringLiteral("notify.chosen");
    }
    return std::nullopt;
}

}  // namespace

bool EventNotifications::applicationActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

EventNotifications::EventNotifications(data::Repo& repo, platform::PlatformServices& platform, IsActive isActive,
                                       QObject* parent)
    : QObject(parent), platform_(platform), isActive_(std::move(isActive)) {
    connect(&repo, &data::Repo::eventReceived, this, &EventNotifications::onEvent);
    // A tap on one of them would open the ended session's request for whoever signs in next.
    repo.account().keep(this, [this] { platform_.withdrawNotifications(); });
}

std::optional<platform::LocalNotification> EventNotifications::notificationFor(const model::SseEventDto& event) {
    const std::optional<QString> key = bodyKey(event);
    // Without a request id there is nothing for a tap to open.
    if (!key || !event.requestId) {
        return std::nullopt;
    }
    const QString id = QString::number(*event.requestId);
    // For request 42 the first field and the link both end in 42, whatever the event's kind; the
    // body is a fixed text that quotes nothing from the event.
    return platform::LocalNotification{QStringLiteral("request-") + id, Strings::get(QStringLiteral("appName")),
                                       Strings::get(*key), QStringLiteral("velmora://request/") + id};
}

void EventNotifications::onEvent(const model::SseEventDto& event) {
    if (!platform_.notificationsAllowed() || isActive_()) {
        return;
    }
    if (const auto notification = notificationFor(event)) {
        platform_.notify(*notification);
    }
}

}  // namespace velmora::app
