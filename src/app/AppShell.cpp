#include "app/AppShell.h"

#include "data/Repo.h"
#include "strings/Strings.h"

namespace velmora::app {

namespace {

std::optional<qint64> userId(const std::optional<model::Me>& me) { return me ? std::optional(me->id) : std::nullopt; }

}  // namespace

AppShell::AppShell(data::Repo& repo, std::function<QCoro::Task<>()> prepare, QObject* parent)
    : QObject(parent), repo_(repo), prepare_(std::move(prepare)) {
    connect(&repo_, &data::Repo::bootedChanged, this, [this] {
        showShellOnce();
        Q_EMIT gateChanged();
    });
    connect(&repo_, &data::Repo::offlineChanged, this, &AppShell::gateChanged);
    connect(&repo_, &data::Repo::meChanged, this, &AppShell::followUser);
    // Queued, so that a sign-in's own hand-over (which clears the stack) comes first and the
    // route a link asked for ends up on top of it.
    connect(&repo_, &data::Repo::meChanged, this, &AppShell::followPendingRoute, Qt::QueuedConnection);
    connect(&repo_, &data::Repo::pendingRouteChanged, this, &AppShell::followPendingRoute);
    connect(&repo_, &data::Repo::inboxChanged, this, &AppShell::inboxBadgeChanged);
    connect(&nav_, &Navigator::changed, this, &AppShell::currentChanged);
}

AppShell::~AppShell() = default;

void AppShell::start() {
    showShellOnce();
    if (repo_.booted())
        return;
    bootScope_.launch([this]() -> QCoro::Task<> {
        if (prepare_)
            co_await prepare_();
        if (!repo_.booted())
            co_await repo_.boot();
    });
}

void AppShell::retry() {
    bootScope_.launch([this]() -> QCoro::Task<> { co_await repo_.boot(); });
}

AppShell::Gate AppShell::gate() const {
    if (repo_.booted())
        return Gate::Shell;
    return repo_.offline() ? Gate::Offline : Gate::Loading;
}

QString AppShell::gateName() const {
    switch (gate()) {
        case Gate::Shell:
            return QStringLiteral("shell");
        case Gate::Offline:
            return QStringLiteral("offline");
        case Gate::Loading:
            break;
    }
    return QStringLiteral("loading");
}

QString AppShell::appName() const { return Strings::get(QStringLiteral("appName")); }

void AppShell::showShellOnce() {
    if (shellShown_ || !repo_.booted())
        return;
    shellShown_ = true;
    nav_.navigate(startRoute(repo_.me()), NavOptions::clearStack());
    followUser();
    followPendingRoute();
}

QString AppShell::startRoute(const std::optional<model::Me>& me) {
    if (!me)
        return route::LOGIN;
    return me->consentGiven && me->vehicle ? route::MAP : route::ONBOARDING;
}

void AppShell::followUser() {
    if (!shellShown_)
        return;
    const std::optional<qint64> id = userId(repo_.me());
    if (userKnown_ && id == userId_)
        return;
    userKnown_ = true;
    userId_ = id;
    if (!repo_.me())
        nav_.navigate(route::LOGIN, NavOptions::clearStack());
}

void AppShell::followPendingRoute() {
    if (!shellShown_ || !repo_.pendingRoute() || !repo_.me())
        return;
    const QString pending = *repo_.pendingRoute();
    // A route that fits no pattern came from outside; it is dropped rather than followed. A link to
    // the screen already shown (the same link tapped again) stacks no second copy of it.
    if (!nav_.shows(pending))
        nav_.navigate(pending);
    repo_.clearPendingRoute();
}

void AppShell::signedIn(const model::Me& me) { nav_.navigate(startRoute(me), NavOptions::clearStack()); }

void AppShell::signedIn(const QVariant& me) {
    if (me.canConvert<model::Me>())
        signedIn(me.value<model::Me>());
}

void AppShell::onboardingDone() { nav_.navigate(route::MAP, NavOptions::clearStack()); }

void AppShell::screenDone(const QVariant& result) {
    if (nav_.current() == route::LOGIN)
        signedIn(result);
    else if (nav_.current() == route::ONBOARDING)
        onboardingDone();
}

bool AppShell::showNav() const {
    const RouteRow* row = routeRow(nav_.current());
    return row && row->bottomBar;
}

bool AppShell::showHazard() const {
    const RouteRow* row = routeRow(nav_.current());
    return row && row->hazard;
}

bool AppShell::showBack() const {
    const RouteRow* row = routeRow(nav_.current());
    return row && !row->tab && !row->ownBackArrow && nav_.backStack().size() > 1;
}

QString AppShell::backText() const { return Strings::get(QStringLiteral("common.back")); }

QUrl AppShell::screenSource() const {
    const RouteRow* row = routeRow(nav_.current());
    return row ? QUrl(QStringLiteral("qrc:/qt/qml/Velmora/") + row->screen) : QUrl();
}

QVariantMap AppShell::screenProperties() {
    const BackStackEntry* top = nav_.top();
    if (!top)
        return {};
    QVariantMap properties = screenArguments(top->match);
    properties.insert(QStringLiteral("nav"), QVariant::fromValue<ui::Navigation*>(&nav_));
    properties.insert(QStringLiteral("savedState"), top->savedState);
    return properties;
}

QString AppShell::inboxBadge() const {
    return repo_.inbox().isEmpty() ? QString() : QString::number(repo_.inbox().size());
}

QStringList AppShell::tabRoutes() const {
    QStringList routes;
    for (const RouteRow* row : tabRows())
        routes << row->pattern;
    return routes;
}

QStringList AppShell::tabLabels() const {
    QStringList labels;
    for (const RouteRow* row : tabRows())
        labels << Strings::get(row->tab->labelKey);
    return labels;
}

QStringList AppShell::tabIcons() const {
    QStringList icons;
    for (const RouteRow* row : tabRows())
        icons << row->tab->icon;
    return icons;
}

QStringList AppShell::tabBadges() const {
    QStringList badges;
    for (const RouteRow* row : tabRows())
        badges << (row->pattern == route::INBOX ? inboxBadge() : QString());
    return badges;
}

int AppShell::selectedTab() const { return int(tabRoutes().indexOf(nav_.current())); }

void AppShell::selectTab(int index) {
    const QStringList routes = tabRoutes();
    if (index >= 0 && index < routes.size())
        nav_.navigateTab(routes[index]);
}

void AppShell::hazardClicked() {
    const std::optional<model::RequestDto>& active = repo_.active();
    if (!active || active->state == model::RequestState::DRAFT) {
        nav_.navigate(QStringLiteral("create"));
    } else {
        nav_.navigate(requestRoute(active->id));
    }
}

QString AppShell::offlineText() const { return Strings::get(QStringLiteral("common.offline")); }

QString AppShell::retryText() const { return Strings::get(QStringLiteral("common.retry")); }

QString AppShell::loadingText() const { return Strings::get(QStringLiteral("common.loading")); }

}  // namespace velmora::app
