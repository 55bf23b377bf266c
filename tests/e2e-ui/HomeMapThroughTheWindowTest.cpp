#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <utility>

#include "app/AppShell.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "standin/StandinProcess.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/QuickWindow.h"
#include "support/WindowWarnings.h"
#include "ui/QmlSetup.h"
#include "ui/Session.h"
#include "ui/components/MapHolder.h"
#include "ui/screens/map/MapDefaults.h"
#include "ui/screens/map/MapScreenModel.h"
#include "ui/screens/map/NearbyText.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// The scheme this run draws in (VELMORA_COLOR_SCHEME), for the pictures' names.
QString scheme() { return qEnvironmentVariable("VELMORA_COLOR_SCHEME", QStringLiteral("light")).toLower(); }

class HomeMapThroughTheWindow : public ::testing::Test {
protected:
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)); }
    QQuickItem* item(const char* name) const { return test::findItem(window(), QString::fromLatin1(name)); }
    bool shows(const char* name) const { return item(name) && item(name)->isVisible(); }
    QQuickItem* shownScreen() const { return item("screen")->property("item").value<QQuickItem*>(); }
    ui::screens::MapScreenModel* homeMap() const {
        return shownScreen()->property("model").value<ui::screens::MapScreenModel*>();
    }
    // Until the shown screen's map takes calls and its picture has settled: the web view draws in
    // a process of its own, some time after it was sent the state.
    bool mapSettles() const {
        auto* holder = shownScreen()->findChild<ui::components::MapHolder*>();
        if (!holder || !test::runUntil([&] { return holder->ready(); }, 30000))
            return false;
        QImage last;
        return test::runUntil(
            [&] {
                test::runFor(500);
                const QImage now = window()->grabWindow();
                return std::exchange(last, now) == now;
            },
            30000);
    }
    void screenshot(const char* name) {
        ASSERT_TRUE(mapSettles());
        test::saveScreenshot(window(), QStringLiteral(VELMORA_SCREENSHOT_DIR),
                             QString::fromLatin1(name) + u'-' + scheme());
    }

    QQmlApplicationEngine engine;
};

// A driver with location access signs in, lands on the map around the fix with the stand-in's
// neighbourhood, turns a layer of places on, and picks a point that goes back to its owner.
TEST_F(HomeMapThroughTheWindow, DriverSeesTheNeighbourhoodAndPicksAPoint) {
    standin::testing::StandinProcess standin;
    qputenv("VELMORA_BASE_URL", QByteArray::fromStdString(standin.baseUrl()));
    di::AppDependencies& deps = di::AppDependencies::instance();
    auto platform = std::make_unique<test::FakePlatform>();
    // The stand-in's neighbourhood lies around the default centre.
    platform->positions = {ui::screens::DEFAULT_CENTER};
    deps.setPlatform(std::move(platform));
    app::AppShell shell(deps.repo());
    ui::Session session(deps.repo(), QString::fromStdString(standin.baseUrl()));
    ui::Session::install(&session);

    ui::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/Shell/Main.qml")));
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));

    ASSERT_TRUE(test::runUntil([&] { return shows("testCard"); }, 15000));
    test::typeText(window(), item("testLoginInput"), QStringLiteral("driver"));
    test::typeText(window(), item("testSecret"), QString::fromStdString(standin.secret()));
    test::click(window(), item("testSubmit"));
    ASSERT_TRUE(test::runUntil([&] { return shell.nav()->current() == app::route::MAP; }, 15000));

    // Located at once, no prompt; the summary counts the neighbourhood.
    ASSERT_TRUE(test::runUntil([&] { return shows("summaryPill"); }, 15000));
    ui::screens::MapScreenModel* map = homeMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(shows("locationPrompt"));
    EXPECT_TRUE(shows("hazard"));
    EXPECT_TRUE(shows("chatBubble"));
    EXPECT_EQ(map->summary(), *ui::screens::nearbyText(2, 3));
    EXPECT_EQ(map->mapState().requests.size(), 2);
    EXPECT_EQ(map->mapState().helpers.size(), 3);
    test::click(window(), item("layer_fuel"));
    ASSERT_TRUE(test::runUntil([&] { return !map->mapState().pois.isEmpty(); }, 15000));
    // One step out brings the waiting drivers, a few kilometres off, into the picture.
    ASSERT_TRUE(mapSettles());
    test::click(window(), item("zoomOut"));
    screenshot("home-map");

    // The picker, as a screen that needs a home point opens it from a point it knows.
    ASSERT_TRUE(shell.nav()->navigate(QStringLiteral("pick/home?lat=55.76&lon=37.62")));
    ASSERT_TRUE(test::runUntil([&] { return shows("pickConfirm"); }, 15000));
    EXPECT_FALSE(shows("hazard"));
    screenshot("picker");
    test::click(window(), item("pickConfirm"));
    ASSERT_TRUE(test::runUntil([&] { return shell.nav()->current() == app::route::MAP; }, 15000));
    ASSERT_TRUE(deps.repo().picked().has_value());
    EXPECT_EQ(deps.repo().picked()->purpose, u"home");
    EXPECT_NEAR(deps.repo().picked()->point.lat, 55.76, 1e-4);
    EXPECT_NEAR(deps.repo().picked()->point.lon, 37.62, 1e-4);
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ui::applyStyle();
    test::recordWindowWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
