#include "app/Entry.h"

#include "app/EventNotifications.h"
#include "async/TaskScope.h"
#include "async/Wait.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "platform/DesktopPlatform.h"

namespace velmora::app {

Entry::Entry(di::AppDependencies& deps, PlatformFactory makePlatform)
    : deps_(deps), makePlatform_(std::move(makePlatform)) {}

Entry::~Entry() = default;

Entry::PlatformFactory Entry::desktopPlatform(std::function<void(platform::DesktopPlatform::Options&)> adjust) {
    return [adjust = std::move(adjust)]() -> std::unique_ptr<platform::PlatformServices> {
        platform::DesktopPlatform::Options options = platform::DesktopPlatform::standardOptions();
        if (adjust)
            adjust(options);
        auto desktop = std::make_unique<platform::DesktopPlatform>(std::move(options));
        // The repository is built around the installed platform, so it is looked up only when a fix comes.
        desktop->setStreamSink([](model::LatLon point, qint32 intervalSec) {
            return di::AppDependencies::instance().repo().streamPoint(point, intervalSec);
        });
        return desktop;
    };
}

void Entry::ensurePlatform() {
    if (registered_)
        return;
    deps_.setPlatform(makePlatform_());
    registered_ = true;
}

void Entry::handleOpenUrl(const QString& url) {
    ensurePlatform();
    if (deps_.platform().takeSignInCallback(url))
        return;
    di::AppDependencies* deps = &deps_;
    deps_.entryScope().launch([deps, url]() -> QCoro::Task<> {
        // Queued behind the work in progress, so a link given at launch does not wait for the UI.
        co_await async::TaskScope::delay(0);
        data::Repo& repo = deps->repo();
        // Not before boot: until then the stored token may not be loaded (the link's call would go
        // out unsigned) and the active request is unknown (a link to one's own request would open
        // the helper's view).
        while (!repo.booted()) {
            async::Wait booted;
            booted.wakeOn(&repo, &data::Repo::bootedChanged);
            co_await booted;
        }
        co_await repo.handleDeepLink(url);
    });
}

void Entry::startNotifications() {
    if (notifications_)
        return;
    ensurePlatform();
    deps_.platform().startNotifications([this](const QString& link, const QString& activationToken) {
        bringForward(activationToken);
        handleOpenUrl(link);
    });
    notifications_ = std::make_unique<EventNotifications>(deps_.repo(), deps_.platform());
}

void Entry::bringForward(const QString& activationToken) const {
    if (bringForward_)
        bringForward_(activationToken);
}

}  // namespace velmora::app
