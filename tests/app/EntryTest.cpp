#include <gtest/gtest.h>

#include "app/Entry.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/FakeService.h"

using namespace velmora;

namespace {

class EntryTest : public ::testing::Test {
protected:
    EntryTest()
        : deps(service.baseUrl()), entry(deps, [this] {
              ++installs;
              auto platform = std::make_unique<test::FakePlatform>();
              installed = platform.get();
              return platform;
          }) {}

    test::FakeService service;
    di::AppDependencies deps;
    int installs = 0;
    test::FakePlatform* installed = nullptr;
    app::Entry entry;
};

TEST_F(EntryTest, DeviceServicesAreInstalledOnceWhicheverDoorComesFirst) {
    entry.handleOpenUrl(QStringLiteral("velmora://request/5"));
    entry.ensurePlatform();
    entry.handleOpenUrl(QStringLiteral("velmora://request/6"));
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(&deps.platform(), installed);
}

TEST_F(EntryTest, LinksAreHandledLaterInTheOrderTheyCame) {
    entry.handleOpenUrl(QStringLiteral("velmora://request/5"));
    // Handling waits behind the work in progress: nothing has happened yet.
    EXPECT_FALSE(deps.repo().pendingRoute());
    QStringList routes;
    QObject::connect(&deps.repo(), &data::Repo::pendingRouteChanged, [&] {
        if (deps.repo().pendingRoute())
            routes << *deps.repo().pendingRoute();
    });
    entry.handleOpenUrl(QStringLiteral("velmora://request/6"));
    ASSERT_TRUE(test::runUntil([&] { return routes.size() == 2; }));
    EXPECT_EQ(routes, (QStringList{"helper/5", "helper/6"}));
}

TEST_F(EntryTest, TheBrowsersReturnToASignInGoesToTheDeviceServicesNotTheRepository) {
    entry.ensurePlatform();
    installed->signInScheme = QStringLiteral("vk51234");
    entry.handleOpenUrl(QStringLiteral("vk51234://vk.com/blank.html?code=c&state=s"));
    entry.handleOpenUrl(QStringLiteral("velmora://request/7"));
    ASSERT_TRUE(test::runUntil([&] { return deps.repo().pendingRoute().has_value(); }));
    EXPECT_EQ(installed->signInCallbacks, QStringList{"vk51234://vk.com/blank.html?code=c&state=s"});
    EXPECT_EQ(deps.repo().pendingRoute(), QStringLiteral("helper/7"));
}

TEST_F(EntryTest, NotificationsStartOnceAndATapOpensTheRequestLikeALink) {
    entry.startNotifications();
    entry.startNotifications();
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(installed->notificationStarts, 1);
    ASSERT_TRUE(installed->notificationTap);
    installed->notificationTap(QStringLiteral("velmora://request/9"));
    ASSERT_TRUE(test::runUntil([&] { return deps.repo().pendingRoute().has_value(); }));
    EXPECT_EQ(deps.repo().pendingRoute(), QStringLiteral("helper/9"));
}

}  // namespace
