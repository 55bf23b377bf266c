#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include "model/NumberFormat.h"
#include "qml/Harness.h"
#include "qml/LoopbackBaseMap.h"
#include "qml/ScreenFixture.h"
#include "strings/Strings.h"
#include "support/DrawnMap.h"
#include "support/EventLoop.h"
#include "support/LoopbackMapStyle.h"
#include "support/QuickWindow.h"
#include "support/WheelTurn.h"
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
using velmora::test::mapsDraw;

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
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_TESTS_ON_DISPLAY)";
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

// The creation screen's map shows the draft's point in its middle.
const MapFixture kCreateMap{
    "requester/CreateScreenDraft", "createMap", {{{55.7522, 37.6156}, marker::kTarget}}, {55.7522, 37.6175}};

std::string caseName(const ::testing::TestParamInfo<DrawnMaps::ParamType>& info) {
    const auto& [fixture, scheme, streets] = info.param;
    QString name = QString::fromLatin1(fixture.fixture) + u'_' + scheme;
    name.replace(u'/', u'_');
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Offline, DrawnMaps,
                         ::testing::Combine(::testing::Values(kHomeMap, kRequestMap, kHelperMap, kCreateMap),
                                            ::testing::Values("light", "dark"), ::testing::Values(Streets::Missing)),
                         caseName);

// A request's map also draws its point and its helper over streets that loaded.
INSTANTIATE_TEST_SUITE_P(Online, DrawnMaps,
                         ::testing::Combine(::testing::Values(kRequestMap), ::testing::Values("light", "dark"),
                                            ::testing::Values(Streets::Served)),
                         caseName);

// The request's point stays in the middle at the usual zoom, where it is all there is to see; a helper a
// kilometre away, out of that view, widens it until both show.
TEST(DrawnMaps, ARequestsMapKeepsItsHelperInView) {
    if (!mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_TESTS_ON_DISPLAY)";
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenHelperFar"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    QQuickItem* map = nullptr;
    ASSERT_TRUE(velmora::test::runUntil([&] { return (map = shown.item("requestMap")) && map->isVisible(); }));
    const DrawnMap drawn(shown.window(), map);
    EXPECT_TRUE(drawn.showsSomewhere(marker::kTarget)) << "the request's point";
    EXPECT_TRUE(drawn.showsSomewhere(marker::kHelper)) << "the helper a kilometre away";
}

// A screen made in the fixture's window, over the fixture's repository and navigation, in the place of
// the screen shown before, as the navigation makes the next one.
class NextScreen {
public:
    NextScreen(ShownScreen& shown, QQuickItem* before, const QByteArray& qml) {
        QQmlEngine* engine = qmlEngine(shown.item("screenLoader"));
        QQmlComponent component(engine);
        component.setData("import Velmora\n" + qml, QUrl());
        made_.reset(component.createWithInitialProperties(
            {{QStringLiteral("nav"), QVariant::fromValue(shown.driver.nav())}}, engine->rootContext()));
        error_ = component.errorString();
        if (!screen())
            return;
        before->setVisible(false);
        screen()->setSize(before->size());
        screen()->setParentItem(before->parentItem());
    }

    QQuickItem* screen() const { return qobject_cast<QQuickItem*>(made_.get()); }
    std::string error() const { return error_.toStdString(); }

    // The item of this name once it shows.
    QQuickItem* shownItem(const char* objectName) const {
        QQuickItem* item = nullptr;
        velmora::test::runUntil([&] {
            item = screen()->findChild<QQuickItem*>(QString::fromLatin1(objectName));
            return item && item->isVisible();
        });
        return item && item->isVisible() ? item : nullptr;
    }

private:
    std::unique_ptr<QObject> made_;
    QString error_;
};

// Coming back to the creation screen (from the point picker, say) makes it anew over a page long ready:
// it shows the draft's point in the middle, which its model learns only after its map took the page.
class CreationMap : public ::testing::TestWithParam<const char*> {};

TEST_P(CreationMap, MadeAgainShowsThePoint) {
    if (!mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_TESTS_ON_DISPLAY)";
    qputenv("VELMORA_COLOR_SCHEME", "light");
    // The draft's point, and where the screen without one starts when the device gives no position.
    const LatLon point{55.7522, 37.6156};
    ShownScreen shown(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    QQuickItem* map = nullptr;
    ASSERT_TRUE(velmora::test::runUntil([&] { return (map = shown.item("createMap")) && map->isVisible(); }));
    ASSERT_TRUE(DrawnMap(shown.window(), map).shows(point, marker::kTarget)) << "the first creation screen";

    QQuickItem* first = shown.item("screenLoader")->property("item").value<QQuickItem*>();
    ASSERT_TRUE(first);
    const NextScreen again(shown, first, "CreateScreen { savedState: ({}); fromChat: false }");
    ASSERT_TRUE(again.screen()) << again.error();
    QQuickItem* madeMap = again.shownItem("createMap");
    ASSERT_TRUE(madeMap);
    EXPECT_TRUE(DrawnMap(shown.window(), madeMap).shows(point, marker::kTarget)) << "the creation screen made again";
}

INSTANTIATE_TEST_SUITE_P(DrawnMaps, CreationMap,
                         ::testing::Values("requester/CreateScreenDraft", "requester/CreateScreen"));

// The creation screen's small map shows the point in its middle whichever screen had the window's map
// before it, at whatever size: the home map on the first entry, the point picker after a pick, the home
// map behind the assistant's chat on the road from the chat.
struct CreationRoad {
    const char* name;
    QList<std::pair<QByteArray, const char*>> before;  // each screen shown before, and its map (or none)
    QByteArray creation;
    std::optional<LatLon> picked;  // what the point picker handed back
};

void PrintTo(const CreationRoad& road, std::ostream* out) { *out << road.name; }

class CreationMapRoads : public ::testing::TestWithParam<CreationRoad> {};

TEST_P(CreationMapRoads, ShowThePointInTheMiddle) {
    if (!mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_TESTS_ON_DISPLAY)";
    qputenv("VELMORA_COLOR_SCHEME", "light");
    const CreationRoad& road = GetParam();
    ShownScreen shown(QStringLiteral("requester/CreateScreen"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    QQuickItem* map = nullptr;
    ASSERT_TRUE(velmora::test::runUntil([&] { return (map = shown.item("createMap")) && map->isVisible(); }));
    QQuickItem* const loader = shown.item("screenLoader");
    // Each screen takes the place of the one before, which goes as a covered screen does.
    std::unique_ptr<NextScreen> current;
    // The host lets the screen before go first, as the navigation does.
    const auto next = [&](const QByteArray& qml) {
        loader->setProperty("active", false);
        current.reset();
        return std::make_unique<NextScreen>(shown, loader, qml);
    };
    for (const auto& [qml, mapName] : road.before) {
        current = next(qml);
        ASSERT_TRUE(current->screen()) << current->error();
        if (!mapName)
            continue;
        QQuickItem* before = current->shownItem(mapName);
        ASSERT_TRUE(before) << mapName;
        auto* holder = before->findChild<velmora::ui::components::MapHolder*>();
        ASSERT_TRUE(holder);
        ASSERT_TRUE(velmora::test::runUntil([&] { return holder->drawn(); }, kPageLimitMs)) << mapName;
    }
    if (road.picked)
        shown.harness.repo.setPicked(QStringLiteral("request"), *road.picked);
    const std::unique_ptr<NextScreen> creation = next(road.creation);
    ASSERT_TRUE(creation->screen()) << creation->error();
    map = creation->shownItem("createMap");
    ASSERT_TRUE(map);
    const LatLon point = road.picked.value_or(LatLon{55.7522, 37.6156});
    const DrawnMap drawn(shown.window(), map);
    EXPECT_EQ(drawn.windowPoint(point), map->mapToScene(QPointF(map->width() / 2, map->height() / 2)))
        << "the map opens on the point";
    EXPECT_TRUE(drawn.shows(point, marker::kTarget));
}

const QByteArray kHomeMapScreen = "MapScreen { savedState: ({}) }";

INSTANTIATE_TEST_SUITE_P(
    DrawnMaps, CreationMapRoads,
    ::testing::Values(CreationRoad{"FirstEntry",
                                   {{kHomeMapScreen, "homeMap"}},
                                   "CreateScreen { savedState: ({}); fromChat: false }",
                                   std::nullopt},
                      CreationRoad{
                          "AfterThePicker",
                          {{kHomeMapScreen, "homeMap"},
                           {"MapPickerScreen { savedState: ({}); purpose: \"request\"; initial: null }", "pickerMap"}},
                          "CreateScreen { savedState: ({}); fromChat: false }",
                          LatLon{55.7601, 37.6012}},
                      CreationRoad{"FromTheChat",
                                   {{kHomeMapScreen, "homeMap"}, {"ChatScreen { savedState: ({}) }", nullptr}},
                                   "CreateScreen { savedState: ({}); fromChat: true }",
                                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The wheel scrolls the page under the pointer: a map the page slides under a still pointer does not
// take the next turns. The map zooms once the pointer came to rest on it, or with Ctrl held.
TEST(DrawnMaps, AMapInAPageZoomsOnlyUnderAPointerThatCameToItOrWithCtrl) {
    if (!mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_TESTS_ON_DISPLAY)";
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("requester/CreateScreenDraft"));
    ASSERT_TRUE(shown.show());
    QQuickItem* map = nullptr;
    ASSERT_TRUE(velmora::test::runUntil([&] { return (map = shown.item("createMap")) && map->isVisible(); }));
    auto* holder = map->findChild<velmora::ui::components::MapHolder*>();
    ASSERT_TRUE(holder);
    ASSERT_TRUE(velmora::test::runUntil([&] { return holder->drawn(); }, kPageLimitMs));
    QQuickItem* page = map->parentItem();
    while (page && !page->inherits("QQuickFlickable"))
        page = page->parentItem();
    ASSERT_TRUE(page);
    int rests = 0;
    QObject::connect(
        holder, &velmora::ui::components::MapHolder::cameraIdle, page, [&rests] { ++rests; }, Qt::QueuedConnection);
    const auto scrolled = [page] { return page->property("contentY").toReal(); };
    const auto still = [page] {
        return velmora::test::runUntil([page] { return !page->property("moving").toBool(); });
    };
    QQuickWindow* window = shown.window();

    const qreal top = scrolled();
    velmora::test::turnWheel(window, velmora::test::middleOf(map), -120);
    ASSERT_TRUE(velmora::test::runUntil([&] { return scrolled() > top; })) << "the page scrolls under the map";
    ASSERT_TRUE(still());
    // Back where the map shows whole, as a turn the other way would bring it.
    const auto backToTop = [&] {
        page->setProperty("contentY", top);
        velmora::test::nextFrame(window);
    };
    backToTop();

    const struct {
        const char* name;
        bool pointerMoves;
        Qt::KeyboardModifiers modifiers;
    } zooms[] = {{"the pointer came to the map", true, Qt::NoModifier}, {"Ctrl held", false, Qt::ControlModifier}};
    for (const auto& zoom : zooms) {
        SCOPED_TRACE(zoom.name);
        // A turn beside the map scrolls the page, and so slides the map under a still pointer.
        const QPointF beside(map->mapToScene(QPointF(map->width() / 2, map->height() + 24)));
        const qreal before = scrolled();
        velmora::test::turnWheel(window, beside, -120);
        ASSERT_TRUE(velmora::test::runUntil([&] { return scrolled() > before; }));
        ASSERT_TRUE(still());
        backToTop();
        const qreal kept = scrolled();
        const int restsBefore = rests;
        if (zoom.pointerMoves)
            velmora::test::movePointer(window, velmora::test::middleOf(map));
        velmora::test::turnWheel(window, velmora::test::middleOf(map), 120, zoom.modifiers);
        EXPECT_TRUE(velmora::test::runUntil([&] { return rests > restsBefore; }, kPageLimitMs)) << "the map zooms";
        EXPECT_EQ(scrolled(), kept) << "the page stays";
    }
}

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

// The locate button on a machine without a position says what this machine has: access to allow in
// the settings, or no location service at all, where there is nothing to allow.
TEST(MapScreen, LocatingWithoutAPositionSaysWhatThisMachineHas) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    const struct {
        bool service;
        const char* key;
    } machines[] = {{true, "map.locationDenied"}, {false, "map.locationMissing"}};
    for (const auto& machine : machines) {
        ShownScreen shown(QStringLiteral("map/MapScreen"));
        shown.harness.platform.locationService = machine.service;
        ASSERT_TRUE(shown.show());
        shown.harness.platform.positions = {std::nullopt};
        ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("locate"); }));
        ASSERT_TRUE(shown.click("locate"));
        const QString said = velmora::Strings::get(QString::fromLatin1(machine.key));
        EXPECT_TRUE(velmora::test::runUntil([&] {
            const QQuickItem* pill = shown.item("summaryPill");
            return pill && pill->isVisible() &&
                   pill->property("contentItem").value<QObject*>()->property("text") == said;
        })) << machine.key;
    }
}

TEST(MapPicker, ConfirmAfterAPanPicksThePointUnderThePin) {
    if (!mapsDraw())
        GTEST_SKIP() << "the page runs only on the test display (VELMORA_TESTS_ON_DISPLAY)";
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
