#include "app/AppShell.h"

#include "data/Repo.h"
#include "strings/Strings.h"

namespace velmora::app {

namespace {

const QStringList kNavRoutes{route::MAP, route::INBOX, route::VEHICLES, route::PROFILE, route::CHECKLISTS, route::PROS};
const QStringList kTabRoutes{route::MAP, route::INBOX, route::VEHICLES, route::PROFILE};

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
    // A route that fits no pattern came from outside; it is dropped rather than followed.
    nav_.navigate(pending);
    repo_.clearPendingRoute();
}

void AppShell::signedIn(const model::Me& me) { nav_.navigate(startRoute(me), NavOptions::clearStack()); }

void AppShell::signedIn(const QVariant& me) {
    if (me.canConvert<model::Me>())
        signedIn(me.value<model::Me>());
}

void AppShell::onboardingDone() { nav_.navigate(route::MAP, NavOptions::clearStack()); }

bool AppShell::showNav() const { return kNavRoutes.contains(nav_.current()); }

bool AppShell::showHazard() const { return nav_.current() == route::MAP; }

QString AppShell::inboxBadge() const {
    return repo_.inbox().isEmpty() ? QString() : QString::number(repo_.inbox().size());
}

QStringList AppShell::tabRoutes() const { return kTabRoutes; }

QStringList AppShell::tabLabels() const {
    return {Strings::get(QStringLiteral("map.title")), Strings::get(QStringLiteral("helper.inbox")),
            Strings::get(QStringLiteral("vehicles.title")), Strings::get(QStringLiteral("profile.title"))};
}

QStringList AppShell::tabIcons() const {
    return {QStringLiteral("map-2"), QStringLiteral("inbox"), QStringLiteral("car"), QStringLiteral("user")};
}

int AppShell::selectedTab() const { return int(kTabRoutes.indexOf(nav_.current())); }

void AppShell::selectTab(int index) {
    if (index >= 0 && index < kTabRoutes.size())
        nav_.navigateTab(kTabRoutes[index]);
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
