#include "app/Entry.h"

#include "async/TaskScope.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "platform/DesktopPlatform.h"

namespace velmora::app {

Entry::Entry(di::AppDependencies& deps, PlatformFactory makePlatform)
    : m_deps(deps), m_makePlatform(std::move(makePlatform)) {}

Entry& Entry::instance() {
    static Entry entry(di::AppDependencies::instance(), [] {
        return std::make_unique<platform::DesktopPlatform>(platform::DesktopPlatform::standardOptions());
    });
    return entry;
}

void Entry::ensurePlatform() {
    if (m_registered) return;
    m_deps.setPlatform(m_makePlatform());
    m_registered = true;
}

void Entry::handleOpenUrl(const QString& url) {
    ensurePlatform();
    di::AppDependencies* deps = &m_deps;
    m_deps.entryScope().launch([deps, url]() -> QCoro::Task<> {
        // Queued behind the work in progress, so a link given at launch does not wait for the UI.
        co_await async::TaskScope::delay(0);
        co_await deps->repo().handleDeepLink(url);
    });
}

}  // namespace velmora::app
