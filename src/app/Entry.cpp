#include "app/Entry.h"

#include "async/TaskScope.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "platform/DesktopPlatform.h"

namespace velmora::app {

Entry::Entry(di::AppDependencies& deps, PlatformFactory makePlatform)
    : deps_(deps), makePlatform_(std::move(makePlatform)) {}

Entry& Entry::instance() {
    static Entry entry(di::AppDependencies::instance(), [] {
        return std::make_unique<platform::DesktopPlatform>(platform::DesktopPlatform::standardOptions());
    });
    return entry;
}

void Entry::ensurePlatform() {
    if (registered_)
        return;
    deps_.setPlatform(makePlatform_());
    registered_ = true;
}

void Entry::handleOpenUrl(const QString& url) {
    ensurePlatform();
    di::AppDependencies* deps = &deps_;
    deps_.entryScope().launch([deps, url]() -> QCoro::Task<> {
        // Queued behind the work in progress, so a link given at launch does not wait for the UI.
        co_await async::TaskScope::delay(0);
        co_await deps->repo().handleDeepLink(url);
    });
}

}  // namespace velmora::app
