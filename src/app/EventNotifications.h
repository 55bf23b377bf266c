#pragma once

#include "model/SseEventDto.h"
#include "platform/LocalNotification.h"

#include <QObject>

#include <functional>
#include <optional>

namespace velmora::data {
class Repo;
}
namespace velmora::platform {
class PlatformServices;
}

namespace velmora::app {

// Turns the server events that concern the user into notifications while the app is in the
// background: a new dispatch, a new response, a new message, and being chosen as the helper. It
// watches every event the repository receives, so a repeat of an equal event is shown again.
class EventNotifications : public QObject {
    Q_OBJECT

public:
    using IsActive = std::function<bool()>;

    // The application counts as active while one of its windows has the focus.
    static bool applicationActive();

    EventNotifications(data::Repo& repo, platform::PlatformServices& platform, IsActive isActive = applicationActive,
                       QObject* parent = nullptr);

    // The notification an event asks for; one per request, so a newer one about it (of any kind)
    // replaces the one shown.
    static std::optional<platform::LocalNotification> notificationFor(const model::SseEventDto& event);

private:
    void onEvent(const model::SseEventDto& event);

    platform::PlatformServices& platform_;
    IsActive isActive_;
};

}  // namespace velmora::app
