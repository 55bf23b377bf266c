/*
 * Drives AppShell through its boot and then through navigation, with a fake service and platform
 * behind a real repo. The gate goes from Loading to Shell, or to Offline until a retry succeeds;
 * once it is Shell, the navigator's back stack shows where the user was sent. Most tests boot
 * without a token, then put a user into the repo and call signedIn, in that order. The rest check
 * what the shell derives from the current route, the active request and the inbox: bar, tab, back
 * arrow, hazard button and badge.
 */
#include <gtest/gtest.h>

#include "app/AppShell.h"
#include "strings/Strings.h"
#include "support/ActiveRequest.h"
#include "support/EventLoop.h"
#include "support/RepoHarness.h"
#include "ui/screens/map/MapScreenModel.h"

using namespace velmora;
using app::AppShell;
using test::Answer;
using test::RepoHarness;
using test::runUntil;

namespace {

// Lists the routes from the bottom of the stack up, so the last one is the screen being shown.
QStringList stackOf(const app::Navigator& nav) {
    QStringList routes;
    for (const app::BackStackEntry& entry : nav.backStack())
        routes.append(entry.route);
    return routes;
}

class AppShellTest : public ::testing::Test, protected RepoHarness {
protected:
    // With no token set this ends at the login screen. An ASSERT in a helper leaves only the
    // helper, so a failed boot is reported but the calling test goes on.
    void bootShell() {
        shell.start();
        ASSERT_TRUE(runUntil([this] { return shell.gate() == AppShell::Gate::Shell; }));
    }

    AppShell shell{repo};
};

// No user leads to login; with a user, both flags must be true to reach the map, and either one
// being false leads to onboarding.
TEST(AppShellStart, DestinationFollowsConsentAndVehicle) {
    EXPECT_EQ(AppShell::startRoute(std::nullopt), u"login");
    EXPECT_EQ(AppShell::startRoute(RepoHarness::user(1, true, true)), u"map");
    EXPECT_EQ(AppShell::startRoute(RepoHarness::user(1, true, false)), u"onboarding");
    EXPECT_EQ(AppShell::startRoute(RepoHarness::user(1, false, true)), u"onboarding");
}

TEST_F(AppShellTest, WithoutTokenLoadsThenLandsOnLoginAlone) {
    EXPECT_EQ(shell.gate(), AppShell::Gate::Loading);
    bootShell();
    EXPECT_EQ(stackOf(*shell.nav()), QStringList{"login"});
    EXPECT_FALSE(shell.showNav());
    // The sign-in screen has no map to start early.
    EXPECT_FALSE(shell.signedInStart());
}

// Has no shell of its own, because the test below needs one built with a slow preparation step.
class AppShellPrepareTest : public ::testing::Test, protected RepoHarness {};

// A locked keyring answers once the user has typed its password: the loading view waits for it,
// says what it waits for, and the stored session then comes back.
TEST_F(AppShellPrepareTest, ASlowKeychainIsWaitedForBehindTheLoadingViewThatSaysSo) {
    bool keychainAnswered = false;
    // The preparation step polls the flag every 5 ms and sets the token only afterwards, so the
    // shell cannot find a session before the keychain has answered. It captures by reference,
    // which is why the flag is declared ahead of the shell.
    AppShell shell(
        repo,
        [&]() -> QCoro::Task<> {
            while (!keychainAnswered)
                co_await async::TaskScope::delay(5);
            platform.token = QStringLiteral("t");
        },
        nullptr, 10);
    // Must be in place before the keychain answers, since the stored session is restored by asking
    // for the user.
    service.route("GET", "/api/me", Answer::json(200, model::encode(user(7, true, true))));
    const QString loading = shell.loadingText();
    shell.start();
    ASSERT_TRUE(runUntil([&] { return shell.loadingText() != loading; }));
    EXPECT_EQ(shell.loadingText(), Strings::get(QStringLiteral("common.keychainWait")));
    EXPECT_EQ(shell.gate(), AppShell::Gate::Loading);
    // No token is known yet, so the shell must not take the start for a signed-in one.
    EXPECT_FALSE(shell.signedInStart());

    keychainAnswered = true;
    ASSERT_TRUE(runUntil([&] { return shell.signedInStart(); }));
    ASSERT_TRUE(runUntil([&] { return shell.gate() == AppShell::Gate::Shell; }));
    EXPECT_EQ(stackOf(*shell.nav()), QStringList{"map"});
    EXPECT_EQ(shell.loadingText(), loading);
}

// The loading view draws nothing for a boot quicker than its delay (a spinning indicator would cost
// the start its frames), and shows once a boot takes longer.
TEST(AppShellLoading, TheLoadingViewShowsOnlyForASlowBoot) {
    // The quick row gets a delay as long as the tests' patience, so its boot ends well before the
    // view is due. The slow row gets 10 ms and a keychain that answers only after the view has
    // been seen, so neither row depends on how fast the machine is.
    const struct {
        const char* name;
        int loadingDelayMs;
        bool keychainSlow;
        bool shown;
    } cases[] = {
        {"a quick boot", test::kPatienceMs, false, false},
        {"a slow boot", 10, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepoHarness harness;
        // True from the start for the quick row, so its preparation loop never waits.
        bool keychainAnswered = !c.keychainSlow;
        AppShell shell(
            harness.repo,
            [&]() -> QCoro::Task<> {
                while (!keychainAnswered)
                    co_await async::TaskScope::delay(5);
            },
            nullptr, 1500, c.loadingDelayMs);
        bool shown = false;
        // Remembers that the view was shown at any time; reading loadingShown after the boot would
        // tell only the final state.
        QObject::connect(&shell, &AppShell::loadingShownChanged, [&] { shown = shown || shell.loadingShown(); });
        shell.start();
        if (c.keychainSlow) {
            ASSERT_TRUE(runUntil([&] { return shown; }));
            EXPECT_EQ(shell.gate(), AppShell::Gate::Loading);
            // Released only now that the view has been seen, so the boot cannot finish first.
            keychainAnswered = true;
        }
        ASSERT_TRUE(runUntil([&] { return shell.gate() == AppShell::Gate::Shell; }));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(AppShellTest, UnreachableServiceShowsOfflineUntilRetrySucceeds) {
    // With a token the boot has to ask the service for the user; without one it would go straight
    // to login and never meet the failure.
    platform.token = QStringLiteral("t");
    service.route("GET", "/api/me", Answer::json(500, R"({"error":"boom","message":"Сбой"})"));
    shell.start();
    ASSERT_TRUE(runUntil([this] { return shell.gate() == AppShell::Gate::Offline; }));

    // The service recovers before the retry. The token is still there, so the retry ends on the
    // map and not at login.
    service.route("GET", "/api/me", Answer::json(200, model::encode(user(7, true, true))));
    shell.retry();
    ASSERT_TRUE(runUntil([this] { return shell.gate() == AppShell::Gate::Shell; }));
    EXPECT_EQ(stackOf(*shell.nav()), QStringList{"map"});
    EXPECT_TRUE(shell.showNav());
    EXPECT_TRUE(shell.showHazard());
}

TEST_F(AppShellTest, SignOutFromADeepStackLeavesOnlyLogin) {
    bootShell();
    repo.setMe(user(7, true, true));
    shell.signedIn(*repo.me());
    shell.nav()->navigate(QStringLiteral("inbox"));
    shell.nav()->navigate(QStringLiteral("helper/5"));
    // The shell is not called here: it has to notice by itself that the repo lost its user, and to
    // clear the whole stack rather than go back one screen.
    repo.setMe(std::nullopt);
    EXPECT_EQ(stackOf(*shell.nav()), QStringList{"login"});
}

TEST_F(AppShellTest, SignInNavigatesByTheUserHandedOver) {
    bootShell();
    // The repo holds no user at this point, so the destination can come only from the argument.
    shell.signedIn(user(7, false, true));
    EXPECT_EQ(stackOf(*shell.nav()), QStringList{"onboarding"});
    shell.onboardingDone();
    // The map takes the place of onboarding, so back cannot lead into the finished flow.
    EXPECT_EQ(stackOf(*shell.nav()), QStringList{"map"});
}

TEST_F(AppShellTest, PendingRouteWaitsForAUserAndIsFollowedOnce) {
    bootShell();
    QCoro::waitFor(repo.handleDeepLink(QStringLiteral("velmora://request/42")));
    // The link is parsed and kept in the repo while login stays the only screen.
    ASSERT_EQ(repo.pendingRequest(), data::LinkedRequest{.id = 42});
    EXPECT_EQ(stackOf(*shell.nav()), QStringList{"login"});

    repo.setMe(user(7, true, true));
    shell.signedIn(*repo.me());
    // The link is followed asynchronously, and an emptied pending request is the sign that it was.
    // The map goes below the linked screen, so back has somewhere to lead.
    ASSERT_TRUE(runUntil([this] { return !repo.pendingRequest(); }));
    EXPECT_EQ(stackOf(*shell.nav()), (QStringList{"map", "helper/42"}));
}

// The same link tapped again, or handed over again and again, opens no second copy of its screen.
TEST_F(AppShellTest, ALinkToTheShownScreenStacksNoSecondCopy) {
    bootShell();
    repo.setMe(user(7, true, true));
    shell.signedIn(*repo.me());
    // The first link opens helper/42 and the second changes nothing. The third opens helper/43,
    // and the fourth is the same screen despite its query. The last opens helper/42 again, because
    // only the screen being shown counts, not one further down the stack.
    for (const char* link : {"velmora://request/42", "velmora://request/42", "velmora://request/43",
                             "velmora://request/43?from=notification", "velmora://request/42"})
        QCoro::waitFor(repo.handleDeepLink(QString::fromLatin1(link)));
    ASSERT_TRUE(runUntil([this] { return !repo.pendingRequest(); }));
    EXPECT_EQ(stackOf(*shell.nav()), (QStringList{"map", "helper/42", "helper/43", "helper/42"}));
}

TEST_F(AppShellTest, InboxBadgeCountsItemsWithoutCap) {
    bootShell();
    // With nothing in the inbox the badge is an empty string, not "0".
    EXPECT_EQ(shell.inboxBadge(), QString());
    for (const int count : {1, 120}) {
        QList<model::InboxItem> inbox;
        for (int i = 0; i < count; ++i)
            inbox.append({request(i + 1, model::RequestState::OPEN), 1});
        // The route is replaced before each refresh, so the second round shows the badge following
        // the new list from 1 to 120.
        service.route("GET", "/api/inbox", Answer::json(200, model::encode(inbox)));
        QCoro::waitFor(repo.refreshInbox());
        EXPECT_EQ(shell.inboxBadge(), QString::number(count));
    }
}

// The active request is the user's involvement: their own request, or the one they were chosen to
// help with, whose requester's view is not theirs to see.
TEST_F(AppShellTest, TheHazardButtonAndTheMapsCardOpenTheViewOfTheUsersRole) {
    bootShell();
    repo.setMe(user(7, true, true));
    shell.signedIn(*repo.me());
    // The map model shares the shell's navigator and repo, so both ways of opening the request can
    // be compared on one stack.
    ui::screens::MapScreenModel map;
    map.setNav(shell.nav());
    map.setRepo(&repo);
    const auto helping = [](model::RequestState state) {
        model::RequestDto r = request(9, state);
        r.isChosenHelper = true;
        return r;
    };
    const auto own = [](model::RequestState state) {
        model::RequestDto r = request(9, state);
        r.isMine = true;
        return r;
    };
    // A draft opens the creation screen, although it is the user's own request. After that the
    // role decides: the same id 9 opens as request/9 for its owner and as helper/9 for the chosen
    // helper, whatever the state.
    const struct {
        const char* name;
        std::optional<model::RequestDto> active;
        const char* opened;
    } cases[] = {
        {"none", std::nullopt, "create"},
        {"a draft", own(model::RequestState::DRAFT), "create"},
        {"one's own, open", own(model::RequestState::OPEN), "request/9"},
        {"one's own, confirmed", own(model::RequestState::CONFIRMED), "request/9"},
        {"chosen to help", helping(model::RequestState::CHOSEN), "helper/9"},
        {"chosen to help, met", helping(model::RequestState::CONFIRMED), "helper/9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::serviceSaysActive(repo, c.active);
        shell.hazardClicked();
        EXPECT_EQ(shell.nav()->currentRoute(), QString::fromUtf8(c.opened));
        // Returns to the screen below, so that the map's card and the next row start from the same
        // place.
        shell.nav()->back();
        // Without an active request the map has no card to open, and the button has already been
        // checked.
        if (!map.hasActive())
            continue;
        map.openActive();
        EXPECT_EQ(shell.nav()->currentRoute(), QString::fromUtf8(c.opened)) << "from the map's card";
        shell.nav()->back();
    }
}

// A link that came while nobody was signed in is judged by the user who opens it, once they have
// their active request.
TEST_F(AppShellTest, ALinkToOnesOwnRequestOpensTheRequestersViewWhateverItFoundWhenItCame) {
    bootShell();
    // At this moment neither a user nor an active request is known, so the link cannot yet be told
    // to be the user's own.
    QCoro::waitFor(repo.handleDeepLink(QStringLiteral("velmora://request/9")));
    model::RequestDto own = request(9, model::RequestState::OPEN);
    own.isMine = true;
    // Set before the sign-in, so the pending link is judged with the active request in place;
    // otherwise request 9 would look like someone else's and open as helper/9.
    test::serviceSaysActive(repo, own);
    repo.setMe(user(7, true, true));
    shell.signedIn(*repo.me());
    ASSERT_TRUE(runUntil([this] { return !repo.pendingRequest(); }));
    EXPECT_EQ(stackOf(*shell.nav()), (QStringList{"map", "request/9"}));
}

// A screen above a tab's keeps that tab selected: the bar says where the user is, and back leads there.
TEST_F(AppShellTest, BottomBarShowsOnSixRoutesAndSelectsTheTabBelow) {
    bootShell();
    repo.setMe(user(7, true, true));
    shell.signedIn(*repo.me());
    // The order of the rows matters, because each screen is pushed onto the one before. From
    // profile on, no other tab is opened, so index 3 stays selected even on screens where the bar
    // is hidden.
    const std::tuple<const char*, bool, int> cases[] = {
        {"map", true, 0},        {"inbox", true, 1},     {"vehicles", true, 2},   {"profile", true, 3},
        {"checklists", true, 3}, {"pros", true, 3},      {"chat", false, 3},      {"create", false, 3},
        {"request/3", false, 3}, {"helper/3", false, 3}, {"pick/home", false, 3}, {"onboarding", false, 3},
    };
    for (const auto& [route, shown, tab] : cases) {
        shell.nav()->navigate(QString::fromUtf8(route));
        EXPECT_EQ(shell.showNav(), shown) << route;
        EXPECT_EQ(shell.selectedTab(), tab) << route;
        // The hazard button belongs to the map alone, not to every screen that has the bar.
        EXPECT_EQ(shell.showHazard(), std::string_view(route) == "map") << route;
    }
}

// A desktop window has no system back button: the shell draws a back arrow on every screen that is
// not a tab's and does not draw its own, whenever there is somewhere to go back to.
TEST_F(AppShellTest, TheBackArrowShowsBelowTheTabs) {
    bootShell();
    repo.setMe(user(7, true, true));
    shell.signedIn(*repo.me());
    EXPECT_FALSE(shell.showBack()) << "the first screen";
    // Every row is pushed on top of the map, so there is always a screen to go back to; a false
    // here comes from the route itself.
    const std::pair<const char*, bool> cases[] = {
        {"inbox", false},    {"checklists", true}, {"pros", true},      {"chat", true},     {"create", false},
        {"request/3", true}, {"helper/3", true},   {"pick/home", true}, {"profile", false}, {"vehicles", false},
    };
    for (const auto& [route, shown] : cases) {
        shell.nav()->navigate(QString::fromUtf8(route));
        EXPECT_EQ(shell.showBack(), shown) << route;
    }
    // Onboarding is not a tab, but clearing the stack leaves nothing beneath it, so the arrow must
    // stay hidden.
    shell.nav()->navigate(QStringLiteral("onboarding"), app::NavOptions::clearStack());
    EXPECT_FALSE(shell.showBack()) << "a flow's only screen";
}

TEST_F(AppShellTest, ReselectingTheShownTabPushesNothing) {
    bootShell();
    repo.setMe(user(7, true, true));
    shell.signedIn(*repo.me());
    shell.selectTab(1);
    // A second push would leave map, inbox, inbox, and back would seem to do nothing the first
    // time.
    shell.selectTab(1);
    EXPECT_EQ(stackOf(*shell.nav()), (QStringList{"map", "inbox"}));
}

}  // namespace
