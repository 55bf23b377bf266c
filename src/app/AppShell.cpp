/*
 * Turns the state of the repository and the back stack into what the root view shows. A boot runs
 * the prepare step and then the repository's start; once that is booted, the start route is put on
 * the stack, one time, and from then on changes of the user or of the pending request navigate.
 * Until the shell has been shown both of these effects do nothing, so they cannot touch the stack
 * before it has a start. The getters compute their values at each call, and the signals wired in
 * the constructor tell QML when to read them again.
 */
#include "app/AppShell.h"

#include "data/Repo.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"

#include <utility>

namespace velmora::app {

namespace {

std::optional<qint64> userId(const std::optional<model::Me>& me) { return me ? std::optional(me->id) : std::nullopt; }

}  // namespace

AppShell::AppShell(data::Repo& repo, std::function<QCoro::Task<>()> prepare, QObject* parent, int slowPrepareMs,
                   int loadingDelayMs)
    : QObject(parent), repo_(repo), prepare_(std::move(prepare)) {
    loadingDelay_.setSingleShot(true);
    loadingDelay_.setInterval(loadingDelayMs);
    connect(&loadingDelay_, &QTimer::timeout, this, &AppShell::loadingShownChanged);
    // loadingShown() reads this timer as "not active", so it has to run from construction on; left
    // unstarted, the loading view would show at once.
    loadingDelay_.start();
    slowPrepare_.setSingleShot(true);
    slowPrepare_.setInterval(slowPrepareMs);
    connect(&slowPrepare_, &QTimer::timeout, this, [this] {
        preparingSlowly_ = true;
        Q_EMIT loadingTextChanged();
    });
    connect(&repo_, &data::Repo::bootedChanged, this, [this] {
        // The start route goes on the stack before the gate is announced, so a view that reacts to
        // Gate::Shell finds a screen to show.
        showShellOnce();
        Q_EMIT gateChanged();
    });
    connect(&repo_, &data::Repo::offlineChanged, this, &AppShell::gateChanged);
    connect(&repo_, &data::Repo::meChanged, this, &AppShell::followUser);
    // Queued, so that a sign-in's own hand-over (which clears the stack) comes first and the
    // route a link asked for ends up on top of it.
    connect(&repo_, &data::Repo::meChanged, this, &AppShell::followPendingRequest, Qt::QueuedConnection);
    connect(&repo_, &data::Repo::pendingRequestChanged, this, &AppShell::followPendingRequest);
    connect(&repo_, &data::Repo::inboxChanged, this, &AppShell::inboxBadgeChanged);
    connect(&nav_, &Navigator::changed, this, &AppShell::currentChanged);
    repo_.account().keep(this, [this] { nav_.forgetSavedStacks(); });
}

AppShell::~AppShell() = default;

void AppShell::start() {
    // Covers a repository that had booted before the shell was built, for which bootedChanged has
    // already gone by.
    showShellOnce();
    if (repo_.booted())
        return;
    bootScope_.launch([this]() -> QCoro::Task<> {
        std::function<QCoro::Task<>()> prepare = [this] { return runPrepare(); };
        co_await repo_.boot(std::move(prepare));
    });
}

QCoro::Task<> AppShell::runPrepare() {
    if (prepare_) {
        slowPrepare_.start();
        co_await prepare_();
        slowPrepare_.stop();
        // The text changes back only if the slow notice had come up; a prepare step that ended in
        // time emits nothing.
        if (std::exchange(preparingSlowly_, false))
            Q_EMIT loadingTextChanged();
    }
    // Read after prepare_(), which may be what loads the token. The exchange lets the signal go
    // out once, however often this runs.
    if (repo_.platform().savedToken() && !std::exchange(signedInStart_, true))
        Q_EMIT signedInStartChanged();
}

void AppShell::retry() {
    bootScope_.launch([this]() -> QCoro::Task<> { co_await repo_.boot(); });
}

AppShell::Gate AppShell::gate() const {
    if (repo_.booted())
        return Gate::Shell;
    // Reached only when not booted: a connection lost later leaves the shell in place and does not
    // bring the offline view back.
    return repo_.offline() ? Gate::Offline : Gate::Loading;
}

void AppShell::showShellOnce() {
    if (shellShown_ || !repo_.booted())
        return;
    // Set before the calls below, since followUser() and followPendingRequest() return at once
    // without it. The first records the user the shell started with, the second opens a link that
    // came during the boot.
    shellShown_ = true;
    nav_.navigate(startRoute(repo_.me()), NavOptions::clearStack());
    followUser();
    followPendingRequest();
}

QString AppShell::startRoute(const std::optional<model::Me>& me) {
    if (!me)
        return route::LOGIN;
    // Consent without a vehicle, or a vehicle without consent, still leads to onboarding.
    return me->consentGiven && me->vehicle ? route::MAP : route::ONBOARDING;
}

void AppShell::followUser() {
    if (!shellShown_)
        return;
    const std::optional<qint64> id = userId(repo_.me());
    // userKnown_ tells "not run yet" from "signed out", which both have an empty userId_. A change
    // from user 7 to user 7 with a new profile stops here; from 7 to none goes on to the login
    // screen; from none to 7 is only recorded, as signedIn() does that navigation.
    if (userKnown_ && id == userId_)
        return;
    userKnown_ = true;
    userId_ = id;
    if (!repo_.me())
        nav_.navigate(route::LOGIN, NavOptions::clearStack());
}

void AppShell::followPendingRequest() {
    // A request that comes too early stays in the repository, and the next meChanged tries it
    // again.
    if (!shellShown_ || !repo_.pendingRequest() || !repo_.me())
        return;
    const data::LinkedRequest pending = *repo_.pendingRequest();
    const bool mine = ui::Navigation::requesterViewOf(pending.id, repo_.active());
    const QString route = mine ? requestRoute(pending.id) : helperRoute(pending.id, pending.share);
    // A link to the screen already shown (the same link tapped again) stacks no second copy of it.
    if (!nav_.shows(route))
        nav_.openByRole(pending.id, repo_.active(), pending.share);
    // Cleared even when its screen was already on show; otherwise a later change of the user would
    // open it again.
    repo_.clearPendingRequest();
}

void AppShell::signedIn(const model::Me& me) { nav_.navigate(startRoute(me), NavOptions::clearStack()); }

void AppShell::signedIn(const QVariant& me) {
    if (me.canConvert<model::Me>())
        signedIn(me.value<model::Me>());
}

void AppShell::onboardingDone() { nav_.navigate(route::MAP, NavOptions::clearStack()); }

void AppShell::screenDone(const QVariant& result) {
    // The current route decides which completion is meant, so a `done` from other screens has no
    // effect here. Onboarding ignores the result.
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

QUrl AppShell::screenSource() const {
    const RouteRow* row = routeRow(nav_.current());
    return row ? QUrl(QStringLiteral("qrc:/qt/qml/Velmora/") + row->screen) : QUrl();
}

QVariantMap AppShell::screenProperties() {
    const BackStackEntry* top = nav_.top();
    if (!top)
        return {};
    QVariantMap properties = screenArguments(top->match);
    // Inserted after the route's arguments, so `nav` and `savedState` replace arguments of the
    // same name.
    properties.insert(QStringLiteral("nav"), QVariant::fromValue<ui::Navigation*>(&nav_));
    properties.insert(QStringLiteral("savedState"), top->savedState);
    return properties;
}

QString AppShell::inboxBadge() const {
    return repo_.inbox().isEmpty() ? QString() : QString::number(repo_.inbox().size());
}

QList<ShellTab> AppShell::tabs() const {
    QList<ShellTab> tabs;
    for (const RouteRow* row : tabRows()) {
        tabs << ShellTab{.route = row->pattern,
                         .label = Strings::get(row->tab->labelKey),
                         .icon = row->tab->icon,
                         .badge = row->pattern == route::INBOX ? inboxBadge() : QString()};
    }
    return tabs;
}

// The tab the shown screen was reached from: a screen opened from the profile ("Памятки") or from a
// request's view keeps the bar's place, so the user sees where back leads.
int AppShell::selectedTab() const {
    const QList<const RouteRow*> rows = tabRows();
    const QList<BackStackEntry>& stack = nav_.backStack();
    // Walks from the top down. With tabs A, B, C and a stack of A, C and a screen that is no tab,
    // the last is passed over and C gives 2. A stack without a tab gives -1.
    for (auto entry = stack.crbegin(); entry != stack.crend(); ++entry) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i]->pattern == entry->match.pattern)
                return int(i);
        }
    }
    return -1;
}

void AppShell::selectTab(int index) {
    const QList<const RouteRow*> rows = tabRows();
    if (index >= 0 && index < rows.size())
        nav_.navigateTab(rows[index]->pattern);
}

void AppShell::hazardClicked() { nav_.openOwnRequest(repo_.active()); }

// A single-shot timer stops before it emits timeout, so this is already true when
// loadingShownChanged is handled.
bool AppShell::loadingShown() const { return !loadingDelay_.isActive(); }

QString AppShell::loadingText() const {
    return Strings::get(preparingSlowly_ ? QStringLiteral("common.keychainWait") : QStringLiteral("common.loading"));
}

}  // namespace velmora::app
