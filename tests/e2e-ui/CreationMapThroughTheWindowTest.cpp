#include <gtest/gtest.h>

#include <functional>

#include "ShellWindow.h"
#include "support/DrawnMap.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "ui/components/MapHolder.h"

using namespace velmora;

namespace {

// The window's one map page is lent to each screen in turn, at that screen's size: the home map
// fills the window, the creation screen's map is a small card. Whichever screen had the page before,
// the creation screen shows the draft's point in the middle of its card.
struct CreationRoad {
    const char* name;
    // From the home map, drawn at its own size, to the creation screen.
    std::function<bool(const test::ShellWindow&)> toCreation;
};

void PrintTo(const CreationRoad& road, std::ostream* out) { *out << road.name; }

class CreationMapThroughTheWindow : public ::testing::TestWithParam<CreationRoad> {};

// Until the map named has the page and the page drew what it was given.
bool drawn(const test::ShellWindow& phone, const QString& mapName) {
    if (!phone.shown(mapName))
        return false;
    auto* holder = phone.item(mapName)->findChild<ui::components::MapHolder*>();
    return holder && test::WindowUser::waitFor([&] { return holder->drawn(); });
}

bool fromTheHazardButton(const test::ShellWindow& phone) {
    return phone.press(QStringLiteral("hazard")) && phone.reached(app::route::CREATE);
}

TEST_P(CreationMapThroughTheWindow, ShowsTheDraftsPointInTheMiddle) {
    if (!test::mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_TESTS_ON_DISPLAY)";
    // No location service answers: the point is where the creation screen starts without one.
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(drawn(phone, QStringLiteral("homeMap")));

    ASSERT_TRUE(GetParam().toCreation(phone));
    ASSERT_TRUE(drawn(phone, QStringLiteral("createMap")));
    QQuickItem* map = phone.item(QStringLiteral("createMap"));
    auto* holder = map->findChild<ui::components::MapHolder*>();
    const model::LatLon point{holder->property("centerLat").toDouble(), holder->property("centerLon").toDouble()};
    EXPECT_TRUE(test::DrawnMap(phone.window(), map).shows(point, test::marker::kTarget));
    phone.screenshot(QStringLiteral("creation-map-") + QString::fromLatin1(GetParam().name));
}

// A phone still finding its fix shows no map on the creation screen: the map opens once the point is
// known, there, and never at a centre it would fly from.
TEST(CreationMapThroughTheWindowAtItsPoint, OpensOnceThePointIsKnown) {
    constexpr model::LatLon kFix{55.8400, 37.6156};
    test::ShellWindow phone;
    phone.platform().positions << kFix << kFix << kFix;
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("driver")));
    phone.platform().holdPositions();
    const int asked = phone.platform().positionsAsked();
    ASSERT_TRUE(fromTheHazardButton(phone));
    ASSERT_TRUE(test::runUntil([&] { return phone.platform().positionsAsked() > asked; }));
    test::runQueued();
    EXPECT_FALSE(phone.item(QStringLiteral("createMap"))) << "a map before its point opens elsewhere";

    phone.platform().releasePositions();
    ASSERT_TRUE(phone.shown(QStringLiteral("createMap")));
    auto* holder = phone.item(QStringLiteral("createMap"))->findChild<ui::components::MapHolder*>();
    ASSERT_TRUE(holder);
    EXPECT_DOUBLE_EQ(holder->centerLat(), kFix.lat);
    EXPECT_DOUBLE_EQ(holder->centerLon(), kFix.lon);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CreationMapThroughTheWindow,
    ::testing::Values(CreationRoad{"FirstEntry", fromTheHazardButton},
                      // The picker's map fills the window too; its point comes back to the draft.
                      CreationRoad{"AfterThePicker",
                                   [](const test::ShellWindow& phone) {
                                       return fromTheHazardButton(phone) && drawn(phone, QStringLiteral("createMap")) &&
                                              phone.press(QStringLiteral("changePoint")) &&
                                              drawn(phone, QStringLiteral("pickerMap")) &&
                                              phone.press(QStringLiteral("pickConfirm")) &&
                                              phone.reached(app::route::CREATE);
                                   }},
                      // The assistant's chat shows no map: the page comes with the home map's size.
                      CreationRoad{"FromTheChat",
                                   [](const test::ShellWindow& phone) {
                                       return phone.press(QStringLiteral("chatBubble")) &&
                                              phone.reached(app::route::CHAT) &&
                                              phone.type(QStringLiteral("chatInputInput"),
                                                         QStringLiteral("Пробил колесо на трассе")) &&
                                              phone.press(QStringLiteral("send")) &&
                                              phone.shown(QStringLiteral("action2")) &&
                                              phone.press(QStringLiteral("action1")) && test::WindowUser::waitFor([&] {
                                                  return phone.visible(QStringLiteral("action0")) &&
                                                         !phone.visible(QStringLiteral("action1"));
                                              }) &&
                                              phone.press(QStringLiteral("action0")) &&
                                              phone.reached(app::route::CREATE);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
