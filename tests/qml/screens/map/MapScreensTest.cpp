#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>

#include "model/NumberFormat.h"
#include "qml/DrawnMap.h"
#include "qml/Harness.h"
#include "qml/LoopbackBaseMap.h"
#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "ui/components/MapHolder.h"

// What the maps of the screens draw, read from the window's pictures, and the point picker's choice
// after the map was moved through its page.

namespace {

using velmora::model::LatLon;
using velmora::test::DrawnMap;
using velmora::test::LoopbackBaseMap;
using velmora::test::ShownScreen;
namespace marker = velmora::test::marker;

// A web view's page needs a while to start; every step waits for what it needs, no longer.
constexpr int kPageLimitMs = 60000;

// Only on the test display does a web view draw; the CTest entry "qml_drawn_maps" runs these there.
bool mapsDraw() { return QGuiApplication::platformName() == u"xcb"; }

// A point of the request's map with no marker and none of the screen's cards over it.
constexpr LatLon kOpenGround{55.7522, 37.6200};

struct MapFixture {
    const char* fixture;
    const char* map;
    QList<std::pair<LatLon, QColor>> markers;
};

void PrintTo(const MapFixture& map, std::ostream* out) { *out << map.fixture; }

class DrawnMaps : public ::testing::TestWithParam<std::tuple<MapFixture, const char*>> {};

TEST_P(DrawnMaps, ShowEveryMarkerInTheirOwnView) {
    if (!mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_HARNESS_ON_DISPLAY)";
    const auto& [fixture, scheme] = GetParam();
    qputenv("VELMORA_COLOR_SCHEME", scheme);
    ShownScreen shown(QString::fromLatin1(fixture.fixture));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    QQuickItem* map = nullptr;
    ASSERT_TRUE(velmora::test::runUntil([&] { return (map = shown.item(fixture.map)) && map->isVisible(); }));
    const DrawnMap drawn(shown.window(), map);
    for (const auto& [point, color] : fixture.markers)
        EXPECT_TRUE(drawn.shows(point, color)) << point.lat << ", " << point.lon;
}

// The base map cannot be reached from the test machine, so these are the maps a driver without
// coverage sees: the plain background under the markers.
INSTANTIATE_TEST_SUITE_P(
    Screens, DrawnMaps,
    ::testing::Combine(
        ::testing::Values(MapFixture{"map/MapScreen",
                                     "homeMap",
                                     {{{55.7558, 37.6173}, marker::kHelper},
                                      {{55.7490, 37.6120}, marker::kHelper},
                                      {{55.7545, 37.6230}, marker::kRequest}}},
                          MapFixture{"requester/MyRequestScreenChosen",
                                     "requestMap",
                                     {{{55.7522, 37.6156}, marker::kTarget}, {{55.7530, 37.6120}, marker::kHelper}}},
                          MapFixture{"helper/HelperConfirmed", "helperMap", {{{55.7522, 37.6156}, marker::kTarget}}}),
        ::testing::Values("light", "dark")),
    [](const auto& info) {
        QString name = QString::fromLatin1(std::get<0>(info.param).fixture) + u'_' + std::get<1>(info.param);
        name.replace(u'/', u'_');
        return name.toStdString();
    });

// With its streets: a base map that loads, served on loopback for the whole suite.
class DrawnMapsOverTheBaseMap : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { base_ = std::make_unique<LoopbackBaseMap>(); }
    static void TearDownTestSuite() { base_.reset(); }

    void SetUp() override {
        qputenv("VELMORA_MAP_STYLE", base_->styleUrl(false).toUtf8());
        qputenv("VELMORA_MAP_STYLE_DARK", base_->styleUrl(true).toUtf8());
    }

    // The other tests' maps stay without streets.
    void TearDown() override {
        qunsetenv("VELMORA_MAP_STYLE");
        qunsetenv("VELMORA_MAP_STYLE_DARK");
    }

    static inline std::unique_ptr<LoopbackBaseMap> base_;
};

TEST_P(DrawnMapsOverTheBaseMap, ShowTheRequestsMarkersOverItsStreets) {
    if (!mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_HARNESS_ON_DISPLAY)";
    ASSERT_FALSE(base_->origin().isEmpty()) << "the loopback base map did not start";
    const bool dark = std::string_view(GetParam()) == "dark";
    qputenv("VELMORA_COLOR_SCHEME", GetParam());
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenChosen"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    QQuickItem* map = nullptr;
    ASSERT_TRUE(velmora::test::runUntil([&] { return (map = shown.item("requestMap")) && map->isVisible(); }));
    const DrawnMap drawn(shown.window(), map);

    EXPECT_TRUE(drawn.shows(kOpenGround, LoopbackBaseMap::tiles(dark))) << "the streets";
    EXPECT_TRUE(drawn.shows({55.7522, 37.6156}, marker::kTarget)) << "the request's point";
    EXPECT_TRUE(drawn.shows({55.7530, 37.6120}, marker::kHelper)) << "the helper on the way";
    const auto notice = drawn.notice();
    ASSERT_TRUE(notice) << "the page does not answer";
    EXPECT_EQ(notice->toStdString(), "") << "the page says it draws without its streets";
}

INSTANTIATE_TEST_SUITE_P(Schemes, DrawnMapsOverTheBaseMap, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });

TEST(MapScreen, TheLocationPromptIsACardInTheMiddleOfTheScreen) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("map/MapScreenLocationPrompt"));
    ASSERT_TRUE(shown.show());
    QQuickItem* prompt = shown.item("locationPrompt");
    ASSERT_TRUE(prompt && prompt->isVisible());
    velmora::test::nextFrame(shown.window());
    const QQuickItem* screen = shown.window()->contentItem();
    const QRectF card(prompt->mapToScene(QPointF(0, 0)), prompt->size());
    EXPECT_DOUBLE_EQ(card.left(), 24);
    EXPECT_DOUBLE_EQ(card.right(), screen->width() - 24);
    EXPECT_NEAR(card.center().y(), screen->height() / 2, 0.5);
}

TEST(MapPicker, ConfirmAfterAPanPicksThePointUnderThePin) {
    if (!mapsDraw())
        GTEST_SKIP() << "the page runs only on the test display (VELMORA_HARNESS_ON_DISPLAY)";
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("map/MapPickerScreen"));
    ASSERT_TRUE(shown.show());
    QQuickItem* map = shown.item("pickerMap");
    ASSERT_TRUE(map);
    auto* holder = map->findChild<velmora::ui::components::MapHolder*>();
    ASSERT_TRUE(holder);
    ASSERT_TRUE(velmora::test::runUntil([&] { return holder->ready(); }, kPageLimitMs));

    // A pan as the page reports it: the camera comes to rest somewhere else and says where.
    const LatLon panned{55.7601, 37.6012};
    QSignalSpy rests(holder, &velmora::ui::components::MapHolder::cameraIdle);
    holder->eval(QStringLiteral("vlm.moveTo(%1, %2)")
                     .arg(velmora::model::formatDouble(panned.lat), velmora::model::formatDouble(panned.lon)));
    ASSERT_TRUE(velmora::test::runUntil([&] { return !rests.isEmpty(); }, kPageLimitMs));
    ASSERT_TRUE(shown.click("pickConfirm"));

    ASSERT_TRUE(shown.harness.repo.picked());
    const auto& picked = *shown.harness.repo.picked();
    EXPECT_EQ(picked.purpose, "home");
    EXPECT_NEAR(picked.point.lat, panned.lat, 1e-6);
    EXPECT_NEAR(picked.point.lon, panned.lon, 1e-6);
    EXPECT_EQ(shown.driver.recorded().asked(), QStringList{"back"});
}

}  // namespace
