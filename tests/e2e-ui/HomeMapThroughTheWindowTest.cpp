#include <gtest/gtest.h>

#include <QImage>

#include <utility>

#include "ShellWindow.h"
#include "data/Repo.h"
#include "support/EventLoop.h"
#include "ui/components/MapHolder.h"
#include "ui/screens/map/MapDefaults.h"
#include "ui/screens/map/MapScreenModel.h"
#include "ui/screens/map/NearbyText.h"

using namespace velmora;

namespace {

// The scheme this run draws in (VELMORA_COLOR_SCHEME), for the pictures' names.
QString scheme() { return qEnvironmentVariable("VELMORA_COLOR_SCHEME", QStringLiteral("light")).toLower(); }

class HomeMapThroughTheWindow : public ::testing::Test {
protected:
    QQuickItem* shownScreen() const {
        return phone.item(QStringLiteral("screen"))->property("item").value<QQuickItem*>();
    }
    ui::screens::MapScreenModel* homeMap() const {
        return shownScreen()->property("model").value<ui::screens::MapScreenModel*>();
    }
    // Until the shown screen's map takes calls and its picture has settled: the web view draws in
    // a process of its own, some time after it was sent the state.
    bool mapSettles() const {
        auto* holder = shownScreen()->findChild<ui::components::MapHolder*>();
        if (!holder || !test::runUntil([&] { return holder->ready(); }))
            return false;
        QImage last;
        return test::runUntil(
            [&] {
                test::runFor(500);
                const QImage now = phone.window()->grabWindow();
                return std::exchange(last, now) == now;
            },
            30000);
    }
    void screenshot(const char* name) {
        ASSERT_TRUE(mapSettles());
        phone.screenshot(QString::fromLatin1(name) + u'-' + scheme());
    }

    test::ShellWindow phone;
};

// A driver with location access signs in, lands on the map around the fix with the stand-in's
// neighbourhood, turns a layer of places on, and picks a point that goes back to its owner.
TEST_F(HomeMapThroughTheWindow, DriverSeesTheNeighbourhoodAndPicksAPoint) {
    // The stand-in's neighbourhood lies around the default centre.
    phone.platform().positions = {ui::screens::DEFAULT_CENTER};
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));

    // Located at once, no prompt; the summary counts the neighbourhood.
    ASSERT_TRUE(phone.shown(QStringLiteral("summaryPill")));
    ui::screens::MapScreenModel* map = homeMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(phone.visible(QStringLiteral("locationPrompt")));
    EXPECT_TRUE(phone.visible(QStringLiteral("hazard")));
    EXPECT_TRUE(phone.visible(QStringLiteral("chatBubble")));
    EXPECT_EQ(map->summary(), *ui::screens::nearbyText(2, 3));
    EXPECT_EQ(map->mapState().requests.size(), 2);
    EXPECT_EQ(map->mapState().helpers.size(), 3);
    ASSERT_TRUE(phone.press(QStringLiteral("layer_fuel")));
    ASSERT_TRUE(test::runUntil([&] { return !map->mapState().pois.isEmpty(); }));
    // One step out brings the waiting drivers, a few kilometres off, into the picture.
    ASSERT_TRUE(mapSettles());
    ASSERT_TRUE(phone.press(QStringLiteral("zoomOut")));
    screenshot("home-map");

    // The picker, as a screen that needs a home point opens it from a point it knows.
    ASSERT_TRUE(phone.nav().navigate(QStringLiteral("pick/home?lat=55.76&lon=37.62")));
    ASSERT_TRUE(phone.shown(QStringLiteral("pickConfirm")));
    EXPECT_FALSE(phone.visible(QStringLiteral("hazard")));
    screenshot("picker");
    ASSERT_TRUE(phone.press(QStringLiteral("pickConfirm")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(phone.repo().picked().has_value());
    EXPECT_EQ(phone.repo().picked()->purpose, u"home");
    EXPECT_NEAR(phone.repo().picked()->point.lat, 55.76, 1e-4);
    EXPECT_NEAR(phone.repo().picked()->point.lon, 37.62, 1e-4);
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();
}

}  // namespace
