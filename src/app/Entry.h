#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace velmora::di {
class AppDependencies;
}
#include "platform/DesktopPlatform.h"

namespace velmora::app {

class EventNotifications;

// The doors through which the process and its links reach the client: the device services are
// installed once, by whichever door is used first, and every URL becomes one task of the entry
// scope that runs the repository's link handling.
class Entry {
public:
    using PlatformFactory = std::function<std::unique_ptr<platform::PlatformServices>()>;
    // Brings the window forward, with the desktop's token when it gave one.
    using BringForward = std::function<void(const QString& activationToken)>;

    Entry(di::AppDependencies& deps, PlatformFactory makePlatform);
    ~Entry();

    // This machine's device services, with what `adjust` changes in their options; their location stream
    // feeds the process's repository.
    static PlatformFactory desktopPlatform(std::function<void(platform::DesktopPlatform::Options&)> adjust = {});

    void ensurePlatform();
    // Returns at once; the link is handled later, on the event loop, in arrival order, and not before the
    // repository has booted. The browser's return to a sign-in of the device services goes to them instead.
    void handleOpenUrl(const QString& url);
    // Once, when the window is first built: server events become notifications while the app is in the
    // background, and a tap on one brings the window forward and is handled as an opened link.
    void startNotifications();
    // How the window comes forward once there is one.
    void setBringForward(BringForward bringForward) { bringForward_ = std::move(bringForward); }
    void bringForward(const QString& activationToken) const;

private:
    di::AppDependencies& deps_;
    PlatformFactory makePlatform_;
    bool registered_ = false;
    std::unique_ptr<EventNotifications> notifications_;
    BringForward bringForward_;
};

}  // namespace velmora::app
