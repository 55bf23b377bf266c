#include "app/AppShell.h"

#include "data/Repo.h"
#include "ui/strings/Strings.h"

namespace velmora::app {

using ui::Strings;

namespace {

const QStringList kNavRoutes{route::MAP, route::INBOX, route::VEHICLES, route::PROFILE, route::CHECKLISTS, route::PROS};
const QStringList kTabRoutes{route::MAP, route::INBOX, route::VEHICLES, route::PROFILE};

std::optional<qint64> userId(const std::optional<model::Me>& me) {
    return me ? std::optional(me->id) : std::nullopt;
}

}  // namespace

AppShell::AppShell(data::Repo& repo, std::function<QCoro::Task<>()> prepare, QObject* parent)
    : QObject(parent), m_repo(repo), m_prepare(std::move(prepare)) {
    connect(&m_repo, &data::Repo::bootedChanged, this, [this] {
        showShellOnce();
        Q_EMIT gateChanged();
    });
    connect(&m_repo, &data::Repo::offlineChanged, this, &AppShell::gateChanged);
    connect(&m_repo, &data::Repo::meChanged, this, &AppShell::followUser);
    // Queued, so that a sign-in's own hand-over (which clears the stack) comes first and the
    // route a link asked for ends up on top of it.
    connect(&m_repo, &data::Repo::meChanged, this, &AppShell::followPendingRoute, Qt::QueuedConnection);
    connect(&m_repo, &data::Repo::pendingRouteChanged, this, &AppShell::followPendingRoute);
    connect(&m_repo, &data::Repo::inboxChanged, this, &AppShell::inboxBadgeChanged);
    connect(&m_nav, &Navigator::changed, this, &AppShell::currentChanged);
}

AppShell::~AppShell() = default;

void AppShell::start() {
    showShellOnce();
    if (m_repo.booted()) return;
    m_bootScope.launch([this]() -> QCoro::Task<> {
        if (m_prepare) co_await m_prepare();
        if (!m_repo.booted()) co_await m_repo.boot();
    });
}

void AppShell::retry() {
    m_bootScope.launch([this]() -> QCoro::Task<> { co_await m_repo.boot(); });
}

AppShell::Gate AppShell::gate() const {
    if (m_repo.booted()) return Gate::Shell;
    return m_repo.offline() ? Gate::Offline : Gate::Loading;
}

QString AppShell::gateName() const {
    switch (gate()) {
    case Gate::Shell: return QStringLiteral("shell");
    case Gate::Offline: return QStringLiteral("offline");
    case Gate::Loading: break;
    }
    return QStringLiteral("loading");
}

QString AppShell::appName() const { return Strings::get(QStringLiteral("appName")); }

void AppShell::showShellOnce() {
    if (m_shellShown || !m_repo.booted()) return;
    m_shellShown = true;
    m_nav.navigate(startRoute(m_repo.me()), NavOptions::clearStack());
    followUser();
    followPendingRoute();
}

QString AppShell::startRoute(const std::optional<model::Me>& me) {
    if (!me) return route::LOGIN;
    return me->consentGiven && me->vehicle ? route::MAP : route::ONBOARDING;
}

void AppShell::followUser() {
    if (!m_shellShown) return;
    const std::optional<qint64> id = userId(m_repo.me());
    if (m_userKnown && id == m_userId) return;
    m_userKnown = true;
    m_userId = id;
    if (!m_repo.me()) m_nav.navigate(route::LOGIN, NavOptions::clearStack());
}

void AppShell::followPendingRoute() {
    if (!m_shellShown || !m_repo.pendingRoute() || !m_repo.me()) return;
    const QString pending = *m_repo.pendingRoute();
    // A route that fits no pattern came from outside; it is dropped rather than followed.
    m_nav.navigate(pending);
    m_repo.clearPendingRoute();
}

void AppShell::signedIn(const model::Me& me) { m_nav.navigate(startRoute(me), NavOptions::clearStack()); }

void AppShell::signedIn(const QVariant& me) {
    if (me.canConvert<model::Me>()) signedIn(me.value<model::Me>());
}

void AppShell::onboardingDone() { m_nav.navigate(route::MAP, NavOptions::clearStack()); }

bool AppShell::showNav() const { return kNavRoutes.contains(m_nav.current()); }

bool AppShell::showHazard() const { return m_nav.current() == route::MAP; }

QString AppShell::inboxBadge() const {
    return m_repo.inbox().isEmpty() ? QString() : QString::number(m_repo.inbox().size());
}

QStringList AppShell::tabRoutes() const { return kTabRoutes; }

QStringList AppShell::tabLabels() const {
    return {Strings::get(QStringLiteral("map.title")), Strings::get(QStringLiteral("helper.inbox")),
            Strings::get(QStringLiteral("vehicles.title")), Strings::get(QStringLiteral("profile.title"))};
}

QStringList AppShell::tabIcons() const {
    return {QStringLiteral("map-2"), QStringLiteral("inbox"), QStringLiteral("car"), QStringLiteral("user")};
}

int AppShell::selectedTab() const { return int(kTabRoutes.indexOf(m_nav.current())); }

void AppShell::selectTab(int index) {
    if (index >= 0 && index < kTabRoutes.size()) m_nav.navigateTab(kTabRoutes[index]);
}

void AppShell::hazardClicked() {
    const std::optional<model::RequestDto>& active = m_repo.active();
    if (!active || active->state == model::RequestState::DRAFT) {
        m_nav.navigate(QStringLiteral("create"));
    } else {
        m_nav.navigate(requestRoute(active->id));
    }
}

QString AppShell::offlineText() const { return Strings::get(QStringLiteral("common.offline")); }

QString AppShell::retryText() const { return Strings::get(QStringLiteral("common.retry")); }

QString AppShell::loadingText() const { return Strings::get(QStringLiteral("common.loading")); }

}  // namespace velmora::app
