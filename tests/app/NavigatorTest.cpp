/*
 * Drives a Navigator through route strings and checks the back stack that results, together with
 * return values, entry keys, saved state and the changed signal. The fixture gives each test its
 * own Navigator; go() and tab() build the starting stack, and routesOf() turns it into a plain
 * list to compare. An entry is told apart by its key rather than its route, so a few tests read a
 * key before and after a step to see whether the entry survived or was replaced. Everything runs
 * synchronously, without an event loop.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

#include "app/Navigator.h"

using namespace velmora::app;

namespace {

// Lists the routes from the bottom of the stack to its top, so an expected list reads in the order
// the screens were opened.
QStringList routesOf(const Navigator& nav) {
    QStringList routes;
    for (const BackStackEntry& entry : nav.backStack())
        routes.append(entry.route);
    return routes;
}

class NavigatorTest : public ::testing::Test {
protected:
    // An ASSERT in a void helper returns from the helper alone, so after a refused route the test
    // body still goes on, with the routes before it already pushed.
    void go(std::initializer_list<const char*> routes) {
        for (const char* route : routes)
            ASSERT_TRUE(nav.navigate(QString::fromUtf8(route))) << route;
    }
    // Goes through navigateTab, which swaps whole stacks between tabs, where go() pushes onto the
    // one showing.
    void tab(const char* route) { ASSERT_TRUE(nav.navigateTab(QString::fromUtf8(route))); }
    QStringList stack() const { return routesOf(nav); }

    Navigator nav;
};

TEST_F(NavigatorTest, ClearingTheStackLeavesOnlyTheNewRoute) {
    go({"map", "inbox", "helper/5", "request/7"});
    ASSERT_TRUE(nav.navigateClearingStack(QStringLiteral("login")));
    EXPECT_EQ(stack(), QStringList{"login"});
    // Repeated with login already the sole entry: the result is still one login, not two.
    ASSERT_TRUE(nav.navigateClearingStack(QStringLiteral("login")));
    EXPECT_EQ(stack(), QStringList{"login"});
}

TEST_F(NavigatorTest, RefusedRouteChangesNothing) {
    go({"map"});
    // Attached after the setup push, so the count covers the refused calls alone.
    QSignalSpy changed(&nav, &Navigator::changed);
    // The two refusals differ: here the request pattern exists but its id is not a number, while
    // the next route fits no pattern.
    EXPECT_FALSE(nav.navigate(QStringLiteral("request/abc")));
    EXPECT_FALSE(nav.navigate(QStringLiteral("unknown")));
    EXPECT_EQ(stack(), QStringList{"map"});
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(NavigatorTest, BackPopsButKeepsTheLastEntry) {
    go({"map", "chat"});
    EXPECT_TRUE(nav.back());
    EXPECT_EQ(nav.current(), u"map");
    // With one entry left back() returns false and pops nothing, so the stack never becomes empty
    // this way.
    EXPECT_FALSE(nav.back());
    EXPECT_EQ(stack(), QStringList{"map"});
}

// The flag decides whether the named entry goes too: from map, create, pick/request, false stops
// at create and true stops at map. A route that is not on the stack returns false and pops
// nothing.
TEST_F(NavigatorTest, PopBackStackInclusiveOrNot) {
    go({"map", "create", "pick/request"});
    EXPECT_TRUE(nav.popBackStack(route::CREATE, false));
    EXPECT_EQ(stack(), (QStringList{"map", "create"}));
    go({"pick/request"});
    EXPECT_TRUE(nav.popBackStack(route::CREATE, true));
    EXPECT_EQ(stack(), QStringList{"map"});
    EXPECT_FALSE(nav.popBackStack(route::INBOX, false));
    EXPECT_EQ(stack(), QStringList{"map"});
}

TEST_F(NavigatorTest, PublishingCutsBackToMap) {
    go({"map", "create"});
    // The map itself stays, since popUpTo removes what lies above the named route: map, create
    // becomes map, and request/9 is then pushed.
    NavOptions options;
    options.popUpTo = route::MAP;
    ASSERT_TRUE(nav.navigate(QStringLiteral("request/9"), options));
    EXPECT_EQ(stack(), (QStringList{"map", "request/9"}));
}

// Each intent lands where the screens' flows need it: publishing and a draft's trip back to creation
// sit right above the map, and the helper's view of the user's own request gives way to the
// requester's.
TEST_F(NavigatorTest, IntentsLandWhereTheyName) {
    using velmora::ui::Navigation;
    // One row per intent: the stack to start from, the call, and the stack expected afterwards.
    // The name appears in the failure message, which is the way to find the row.
    const struct {
        const char* name;
        std::initializer_list<const char*> before;
        std::function<void(Navigator&)> intent;
        QStringList after;
    } cases[] = {
        {"request on top", {"map", "inbox"}, [](Navigator& n) { n.openRequest(7); }, {"map", "inbox", "request/7"}},
        {"request above the map",
         {"map", "create", "pick/request"},
         [](Navigator& n) { n.openRequest(9, Navigation::Place::AboveMap); },
         {"map", "request/9"}},
        {"request in place",
         {"map", "helper/9"},
         [](Navigator& n) { n.openRequest(9, Navigation::Place::InPlace); },
         {"map", "request/9"}},
        {"helper's view with its share token",
         {"map"},
         [](Navigator& n) { n.openHelperView(7, QStringLiteral("a b")); },
         {"map", "helper/7?share=a%20b"}},
        {"creation from the chat",
         {"map", "chat"},
         [](Navigator& n) { n.openCreate(true); },
         {"map", "chat", "create?fromChat=1"}},
        {"creation above the map",
         {"map", "inbox", "request/7"},
         [](Navigator& n) { n.openCreate(false, Navigation::Place::AboveMap); },
         {"map", "create"}},
        {"picker at a point",
         {"profile"},
         [](Navigator& n) {
             // Latitude comes first, then longitude, as the expected lat=55.75&lon=37.5 shows.
             n.openPicker(QStringLiteral("home"), {{55.75, 37.5}});
         },
         {"profile", "pick/home?lat=55.75&lon=37.5"}},
        {"a screen without arguments",
         {"profile"},
         [](Navigator& n) { n.open(Navigation::Screen::Checklists); },
         {"profile", "checklists"}},
        {"back to the map", {"map", "request/7"}, [](Navigator& n) { n.backTo(Navigation::Screen::Map); }, {"map"}},
        {"creation for the user's draft",
         {"map"},
         [](Navigator& n) { n.openOwnRequest(velmora::model::RequestDto{.id = 3}); },
         {"map", "create"}},
        {"the user's open request",
         {"map"},
         [](Navigator& n) {
             // Same id as in the draft row, but the OPEN state sends the user to request/3 instead
             // of creation; the state decides, not the presence of an id.
             n.openOwnRequest(velmora::model::RequestDto{.id = 3, .state = velmora::model::RequestState::OPEN});
         },
         {"map", "request/3"}},
        {"creation without a request",
         {"map"},
         [](Navigator& n) { n.openOwnRequest(std::nullopt); },
         {"map", "create"}},
    };
    for (const auto& c : cases) {
        // A new Navigator for each row keeps one row's stack out of the next. A refused setup
        // route ends the whole test, while a wrong result lets the remaining rows run.
        Navigator fresh;
        for (const char* route : c.before)
            ASSERT_TRUE(fresh.navigate(QString::fromUtf8(route))) << route;
        c.intent(fresh);
        EXPECT_EQ(routesOf(fresh), c.after) << c.name;
    }
}

TEST_F(NavigatorTest, BackToAScreenShowsItAfresh) {
    go({"map", "request/7"});
    // The key is copied before backTo, because the map entry it belongs to is replaced: the route
    // stays "map" but the key changes, so the screen is built anew.
    const qint64 before = nav.backStack().first().key;
    nav.backTo(velmora::ui::Navigation::Screen::Map);
    EXPECT_EQ(stack(), QStringList{"map"});
    EXPECT_NE(nav.top()->key, before);
}

TEST_F(NavigatorTest, PressingTheCurrentTabPushesNothing) {
    go({"map"});
    tab("inbox");
    const qint64 key = nav.currentKey();
    // Watches from the second press on, as the first one really does change the stack.
    QSignalSpy changed(&nav, &Navigator::changed);
    tab("inbox");
    EXPECT_EQ(stack(), (QStringList{"map", "inbox"}));
    EXPECT_EQ(nav.currentKey(), key);
    EXPECT_EQ(changed.count(), 0);
    // The same holds for the bottom tab: the first press leaves inbox, the second finds map
    // already current, and one map entry remains.
    tab("map");
    tab("map");
    EXPECT_EQ(stack(), QStringList{"map"});
}

TEST_F(NavigatorTest, TabsKeepTheirOwnStacksAndSavedState) {
    go({"map"});
    tab("inbox");
    go({"helper/5"});
    // Saved on the top entry, here helper/5 inside the inbox tab.
    nav.saveTopState({{QStringLiteral("scroll"), 120}});
    const qint64 helperKey = nav.currentKey();

    // Leaving the tab takes inbox and helper/5 off the visible stack but keeps them aside;
    // pressing inbox again brings back the same entries, with the key and the scroll value of 120
    // intact.
    tab("vehicles");
    EXPECT_EQ(stack(), (QStringList{"map", "vehicles"}));

    tab("inbox");
    EXPECT_EQ(stack(), (QStringList{"map", "inbox", "helper/5"}));
    EXPECT_EQ(nav.currentKey(), helperKey);
    EXPECT_EQ(nav.topState().value(QStringLiteral("scroll")).toInt(), 120);
}

TEST_F(NavigatorTest, StateSavedOnAboutToChangeStaysWithTheCoveredEntry) {
    go({"map"});
    // The signal arrives while the old entry is still current, so saveTopState writes to the map
    // and not to chat. The check on current() keeps later changes, made from other screens, from
    // saving a zoom. No context object is needed, as nav is a member of the captured fixture.
    QObject::connect(&nav, &Navigator::aboutToChange, [this] {
        if (nav.current() == route::MAP)
            nav.saveTopState({{QStringLiteral("zoom"), 14}});
    });
    go({"chat"});
    nav.back();
    EXPECT_EQ(nav.topState().value(QStringLiteral("zoom")).toInt(), 14);
}

// State lives and dies with its entry: the second inbox has the same route but is a new entry, so
// x is gone.
TEST_F(NavigatorTest, PoppedWithoutSavingForgetsState) {
    go({"map", "inbox"});
    nav.saveTopState({{QStringLiteral("x"), 1}});
    nav.back();
    go({"inbox"});
    EXPECT_TRUE(nav.topState().isEmpty());
}

// Both routes share the helper pattern, so with singleTop the top entry takes the new route
// instead of gaining a neighbour. Its match is renewed as well, which is why the id reads 6 and
// not 5.
TEST_F(NavigatorTest, SingleTopUpdatesTheArgumentsOfTheTopEntry) {
    go({"map", "helper/5"});
    NavOptions options;
    options.singleTop = true;
    ASSERT_TRUE(nav.navigate(QStringLiteral("helper/6"), options));
    EXPECT_EQ(stack(), (QStringList{"map", "helper/6"}));
    EXPECT_EQ(idArg(nav.top()->match), 6);
}

}  // namespace
