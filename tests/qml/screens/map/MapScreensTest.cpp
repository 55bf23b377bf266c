#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>

#include "model/NumberFormat.h"
#include "qml/DrawnMap.h"
#include "qml/Harness.h"
#include "qml/LoopbackBaseMap.h"
#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/LoopbackMapStyle.h"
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

struct MapFixture {
    const char* fixture;
    const char* map;
    QList<std::pair<LatLon, QColor>> markers;
    // A point of the map with no marker and none of the screen's cards over it.
    LatLon openGround;
};

void PrintTo(const MapFixture& map, std::ostream* out) { *out << map.fixture; }

// What the page finds at its base map's address: a style that loads, or nothing, as a driver
// without coverage sees it.
enum class Streets { Served, Missing };

void PrintTo(Streets streets, std::ostream* out) { *out << (streets == Streets::Served ? "served" : "missing"); }

// The plain background the page draws without its streets.
QColor plainGround(bool dark) { return dark ? QColor(0x12, 0x16, 0x1C) : QColor(0xF3, 0xF3, 0xF4); }

// Every base map lives on loopback, so what a map draws never depends on the machine's network.
class DrawnMaps : public ::testing::TestWithParam<std::tuple<MapFixture, const char*, Streets>> {
protected:
    static void SetUpTestSuite() {
        if (mapsDraw())
            base_ = std::make_unique<LoopbackBaseMap>();
    }
    static void TearDownTestSuite() { base_.reset(); }

    void TearDown() override { velmora::test::useLoopbackMapStyle(); }

    static inline std::unique_ptr<LoopbackBaseMap> base_;
};

TEST_P(DrawnMaps, ShowEveryMarkerInTheirOwnView) {
    if (!mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_HARNESS_ON_DISPLAY)";
    ASSERT_FALSE(base_->origin().isEmpty()) << "the loopback base map did not start";
    const auto& [fixture, scheme, streets] = GetParam();
    const bool dark = std::string_view(scheme) == "dark";
    const bool served = streets == Streets::Served;
    qputenv("VELMORA_MAP_STYLE", base_->styleUrl(served ? "light" : "missing").toUtf8());
    qputenv("VELMORA_MAP_STYLE_DARK", base_->styleUrl(served ? "dark" : "missing").toUtf8());
    qputenv("VELMORA_COLOR_SCHEME", scheme);
    ShownScreen shown(QString::fromLatin1(fixture.fixture));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    QQuickItem* map = nullptr;
    ASSERT_TRUE(velmora::test::runUntil([&] { return (map = shown.item(fixture.map)) && map->isVisible(); }));
    const DrawnMap drawn(shown.window(), map);
    EXPECT_TRUE(drawn.shows(fixture.openGround, served ? LoopbackBaseMap::tiles(dark) : plainGround(dark)))
        << (served ? "the streets" : "the plain background");
    for (const auto& [point, color] : fixture.markers)
        EXPECT_TRUE(drawn.shows(point, color)) << point.lat << ", " << point.lon;
    // Read after the ground: the streets once drawn, the page no longer says it does without them.
    EXPECT_TRUE(drawn.notes(served ? QString() : QStringLiteral("Нет связи: карта без улиц")));
}

const MapFixture kHomeMap{"map/MapScreen",
                          "homeMap",
                          {{{55.7558, 37.6173}, marker::kHelper},
                           {{55.7490, 37.6120}, marker::kHelper},
                           {{55.7545, 37.6230}, marker::kRequest}},
                          {55.7522, 37.6156}};
const MapFixture kRequestMap{"requester/MyRequestScreenChosen",
                             "requestMap",
                             {{{55.7522, 37.6156}, marker::kTarget}, {{55.7530, 37.6120}, marker::kHelper}},
                             {55.7522, 37.6175}};
const MapFixture kHelperMap{
    "helper/HelperConfirmed", "helperMap", {{{55.7522, 37.6156}, marker::kTarget}}, {55.7522, 37.6175}};

std::string caseName(const ::testing::TestParamInfo<DrawnMaps::ParamType>& info) {
    const auto& [fixture, scheme, streets] = info.param;
    QString name = QString::fromLatin1(fixture.fixture) + u'_' + scheme;
    name.replace(u'/', u'_');
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Offline, DrawnMaps,
                         ::testing::Combine(::testing::Values(kHomeMap, kRequestMap, kHelperMap),
                                            ::testing::Values("light", "dark"), ::testing::Values(Streets::Missing)),
                         caseName);

// A request's map also draws its point and its helper over streets that loaded.
INSTANTIATE_TEST_SUITE_P(Online, DrawnMaps,
                         ::testing::Combine(::testing::Values(kRequestMap), ::testing::Values("light", "dark"),
                                            ::testing::Values(Streets::Served)),
                         caseName);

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
