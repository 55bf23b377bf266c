#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/Navigator.h"

using namespace velmora::app;

namespace {

QStringList routesOf(const Navigator& nav) {
    QStringList routes;
    for (const BackStackEntry& entry : nav.backStack())
        routes.append(entry.route);
    return routes;
}

class NavigatorTest : public ::testing::Test {
protected:
    void go(std::initializer_list<const char*> routes) {
        for (const char* route : routes)
            ASSERT_TRUE(nav.navigate(QString::fromUtf8(route))) << route;
    }
    void tab(const char* route) { ASSERT_TRUE(nav.navigateTab(QString::fromUtf8(route))); }
    QStringList stack() const { return routesOf(nav); }

    Navigator nav;
};

TEST_F(NavigatorTest, ClearingTheStackLeavesOnlyTheNewRoute) {
    go({"map", "inbox", "helper/5", "request/7"});
    ASSERT_TRUE(nav.navigateClearingStack(QStringLiteral("login")));
    EXPECT_EQ(stack(), QStringList{"login"});
    ASSERT_TRUE(nav.navigateClearingStack(QStringLiteral("login")));
    EXPECT_EQ(stack(), QStringList{"login"});
}

TEST_F(NavigatorTest, RefusedRouteChangesNothing) {
    go({"map"});
    QSignalSpy changed(&nav, &Navigator::changed);
    EXPECT_FALSE(nav.navigate(QStringLiteral("request/abc")));
    EXPECT_FALSE(nav.navigate(QStringLiteral("unknown")));
    EXPECT_EQ(stack(), QStringList{"map"});
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(NavigatorTest, BackPopsButKeepsTheLastEntry) {
    go({"map", "chat"});
    EXPECT_TRUE(nav.back());
    EXPECT_EQ(nav.current(), u"map");
    EXPECT_FALSE(nav.back());
    EXPECT_EQ(stack(), QStringList{"map"});
}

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
    NavOptions options;
    options.popUpTo = route::MAP;
    ASSERT_TRUE(nav.navigate(QStringLiteral("request/9"), options));
    EXPECT_EQ(stack(), (QStringList{"map", "request/9"}));
}

TEST_F(NavigatorTest, PressingTheCurrentTabPushesNothing) {
    go({"map"});
    tab("inbox");
    const qint64 key = nav.currentKey();
    QSignalSpy changed(&nav, &Navigator::changed);
    tab("inbox");
    EXPECT_EQ(stack(), (QStringList{"map", "inbox"}));
    EXPECT_EQ(nav.currentKey(), key);
    EXPECT_EQ(changed.count(), 0);
    tab("map");
    tab("map");
    EXPECT_EQ(stack(), QStringList{"map"});
}

TEST_F(NavigatorTest, TabsKeepTheirOwnStacksAndSavedState) {
    go({"map"});
    tab("inbox");
    go({"helper/5"});
    nav.saveTopState({{QStringLiteral("scroll"), 120}});
    const qint64 helperKey = nav.currentKey();

    tab("vehicles");
    EXPECT_EQ(stack(), (QStringList{"map", "vehicles"}));

    tab("inbox");
    EXPECT_EQ(stack(), (QStringList{"map", "inbox", "helper/5"}));
    EXPECT_EQ(nav.currentKey(), helperKey);
    EXPECT_EQ(nav.topState().value(QStringLiteral("scroll")).toInt(), 120);
}

TEST_F(NavigatorTest, StateSavedOnAboutToChangeStaysWithTheCoveredEntry) {
    go({"map"});
    QObject::connect(&nav, &Navigator::aboutToChange, [this] {
        if (nav.current() == route::MAP)
            nav.saveTopState({{QStringLiteral("zoom"), 14}});
    });
    go({"chat"});
    nav.back();
    EXPECT_EQ(nav.topState().value(QStringLiteral("zoom")).toInt(), 14);
}

TEST_F(NavigatorTest, PoppedWithoutSavingForgetsState) {
    go({"map", "inbox"});
    nav.saveTopState({{QStringLiteral("x"), 1}});
    nav.back();
    go({"inbox"});
    EXPECT_TRUE(nav.topState().isEmpty());
}

TEST_F(NavigatorTest, SingleTopUpdatesTheArgumentsOfTheTopEntry) {
    go({"map", "helper/5"});
    NavOptions options;
    options.singleTop = true;
    ASSERT_TRUE(nav.navigate(QStringLiteral("helper/6"), options));
    EXPECT_EQ(stack(), (QStringList{"map", "helper/6"}));
    EXPECT_EQ(idArg(nav.top()->match), 6);
}

}  // namespace
