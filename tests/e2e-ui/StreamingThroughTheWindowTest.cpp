#include <gtest/gtest.h>

#include <QDateTime>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Entry.h"
#include "app/Routes.h"
#include "e2e-ui/DesktopServices.h"
#include "e2e-ui/RequestSteps.h"
#include "e2e-ui/ShellWindow.h"
#include "platform/LocationService.h"
#include "platform/ScriptedGeoClue.h"
#include "platform/SteadyClock.h"
#include "standin/ServiceClient.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/PrivateSystemBus.h"
#include "support/QuickWindow.h"

// A helper on the way streams from the client's own window, with this machine's location service as
// the app builds it: its GeoClue2 client over a GeoClue2 service on the process's system bus, which
// answers its client's calls in order and a little later each, as a desktop's daemon does; or no
// GeoClue2 on that bus at all.

using namespace velmora;
using standin::testing::Json;

namespace {

class OwnSystemBus : public ::testing::Environment {
public:
    void SetUp() override {
        bus = std::make_unique<test::PrivateSystemBus>();
        ASSERT_TRUE(bus->running());
    }
    void TearDown() override { bus.reset(); }

    std::unique_ptr<test::PrivateSystemBus> bus;
};

auto* const systemBus = static_cast<OwnSystemBus*>(::testing::AddGlobalTestEnvironment(new OwnSystemBus));

struct Place {
    double lat;
    double lon;
};

constexpr Place kBreakdown{55.7522, 37.6156};
constexpr Place kYesterday{55.7000, 37.5000};
constexpr Place kSetsOff{55.7610, 37.6240};
constexpr Place kOnTheWay{55.7570, 37.6195};

// From the map to the streaming tab of the profile's presence. The tab bar is pressed only once it lies
// along the window's foot, where the user sees it: on a loaded machine the window was seen with the
// bar's tabs still at its top just after sign-in, where a press opened the map's card of the active
// request instead of the profile.
void openTheStreamingTab(const test::ShellWindow& phone) {
    ASSERT_TRUE(test::runUntil([&] {
        const QQuickItem* tab = phone.item(QStringLiteral("tab-profile"));
        return tab && tab->mapToScene(QPointF(0, tab->height())).y() >= phone.window()->height() - 1;
    }));
    ASSERT_TRUE(phone.press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(phone.reached(app::route::PROFILE)) << phone.nav().current().toStdString();
    QQuickItem* tabs = phone.item(QStringLiteral("presenceTabsSegments"));
    ASSERT_NE(tabs, nullptr);
    test::click(phone.window(), test::findItem(tabs, QStringLiteral("segment0")));
}

class StreamingThroughTheWindow : public ::testing::Test {
protected:
    StreamingThroughTheWindow() {
        driver.signIn("driver", phone.standin.secret());
        helper.signIn("helper1", phone.standin.secret());
    }

    // The device services as the app makes them, but for the clocks: the device's time may run ahead
    // of the wall's, as a drive does while the test waits. The services outlive the test, so their
    // clocks hold on to how far ahead they run.
    app::Entry::PlatformFactory desktop() {
        return test::desktopServices(folder, [ahead = ahead](platform::DesktopPlatform::Options& options) {
            options.location = std::make_unique<platform::LocationService>(
                platform::LocationOptions{.monotonicMs = [ahead] { return platform::steadyClockMs() + *ahead; },
                                          .fixLimitMs = test::kPatienceMs});
        });
    }

    static std::string path(std::int64_t id, const std::string& suffix = "") {
        return "/api/requests/" + std::to_string(id) + suffix;
    }

    Json presence() { return helper.expect(200, helper.get("/api/me")).at("presence"); }

    static bool at(const Json& point, Place place) {
        return point.contains("lat") && point.contains("lon") && point.at("lat").get<double>() == place.lat &&
               point.at("lon").get<double>() == place.lon;
    }

    // The service holds the helper as streaming from this place.
    bool streamsFrom(Place place) {
        return test::runUntil([&] {
            const Json now = presence();
            return now.at("mode") == "stream" && at(now, place);
        });
    }

    // The request's track has reached this place as its last point.
    bool trackEndsAt(std::int64_t id, Place place) {
        return test::runUntil([&] {
            const Json track = driver.expect(200, driver.get(path(id, "/track")));
            return !track.empty() && at(track.back(), place);
        });
    }

    void move(Place place) { geoclue.moveTo(place.lat, place.lon); }

    QTemporaryDir folder;
    std::shared_ptr<qint64> ahead = std::make_shared<qint64>(0);
    test::ScriptedGeoClue geoclue{systemBus->bus->address()};
    test::ShellWindow phone{desktop()};
    standin::testing::ServiceClient driver{phone.standin.baseUrl()};
    standin::testing::ServiceClient helper{phone.standin.baseUrl()};
};

TEST_F(StreamingThroughTheWindow, HelperOnTheWayStreamsWhereTheDeviceIsUntilTurnedOff) {
    ASSERT_TRUE(geoclue.registered());
    const std::int64_t id = test::publishRequest(driver, kBreakdown.lat, kBreakdown.lon);
    test::giveToTheHelper(driver, helper, id);
    // An earlier run of the app streamed every minute from where the helper stood yesterday; nothing
    // streams at a start, whatever the service still holds.
    helper.expect(
        200,
        helper.send("PUT", "/api/me/presence",
                    Json{{"mode", "stream"}, {"lat", kYesterday.lat}, {"lon", kYesterday.lon}, {"intervalSec", 60}}));
    move(kSetsOff);

    // Signed in, the map takes a fix; the helper leaves it older than a cached fix may be, so turning
    // streaming on asks the source for a fix and then streams at once.
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("helper1")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_NO_FATAL_FAILURE(openTheStreamingTab(phone));
    EXPECT_TRUE(phone.says(
        QStringLiteral("presenceStatus"),
        Strings::format(QStringLiteral("presence.now"), Strings::get(QStringLiteral("presence.stream.idle")))));
    *ahead += 3 * 60 * 1000;
    ASSERT_TRUE(phone.press(QStringLiteral("streamOn")));

    const QString streaming =
        Strings::format(QStringLiteral("presence.now"), Strings::format(QStringLiteral("presence.stream.status"), 1));
    ASSERT_TRUE(phone.says(QStringLiteral("presenceStatus"), streaming));
    EXPECT_TRUE(streamsFrom(kSetsOff));
    EXPECT_TRUE(trackEndsAt(id, kSetsOff));
    EXPECT_FALSE(phone.visible(QStringLiteral("streamOn")));

    // The next fix goes out once the interval has passed on the device's clock.
    *ahead += 61 * 1000;
    move(kOnTheWay);
    EXPECT_TRUE(streamsFrom(kOnTheWay));
    EXPECT_TRUE(trackEndsAt(id, kOnTheWay));
    ASSERT_TRUE(phone.says(QStringLiteral("presenceStatus"), streaming));
    test::scrollIntoView(phone.item(QStringLiteral("presenceStatus")));
    phone.screenshot(QStringLiteral("profile-streaming-window"));

    // Turned off, the section says so and the device hears no more moves to send.
    ASSERT_TRUE(phone.press(QStringLiteral("presenceOff")));
    ASSERT_TRUE(phone.settled(QStringLiteral("confirmOk")));
    ASSERT_TRUE(phone.press(QStringLiteral("confirmOk")));
    EXPECT_TRUE(
        phone.says(QStringLiteral("presenceStatus"),
                   Strings::format(QStringLiteral("presence.now"), Strings::get(QStringLiteral("presence.none")))));
    EXPECT_TRUE(test::runUntil([&] { return presence().at("mode") == "off"; }));
    EXPECT_TRUE(test::runUntil([&] { return !geoclue.active(); }));
    EXPECT_EQ(geoclue.answered().last(), u"Stop");
    EXPECT_TRUE(phone.shown(QStringLiteral("streamOn")));
}

// In and out of the request's creation quickly, again and again, while GeoClue holds a fix minutes old,
// as it does for a device that has not moved, and the device's clock runs on past what a cached fix may
// be: each entry locates through GeoClue. The window lives through it, every entry shows the draft at
// the device's position, and one GeoClue client serves them all.
TEST_F(StreamingThroughTheWindow, InAndOutOfCreationLocatesEachTimeThroughOneClient) {
    ASSERT_TRUE(geoclue.registered());
    geoclue.moveTo(kSetsOff.lat, kSetsOff.lon, QDateTime::currentDateTimeUtc().addSecs(-10 * 60));
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    for (int round = 0; round < 20; ++round) {
        *ahead += 3 * 60 * 1000;
        ASSERT_TRUE(phone.press(QStringLiteral("hazard"))) << "round " << round;
        ASSERT_TRUE(phone.reached(app::route::CREATE)) << "round " << round;
        ASSERT_TRUE(test::runUntil([&] {
            const QQuickItem* map = phone.item(QStringLiteral("createMap"));
            return map && map->property("centerLat").toDouble() == kSetsOff.lat &&
                   map->property("centerLon").toDouble() == kSetsOff.lon;
        })) << "round "
            << round;
        ASSERT_TRUE(phone.press(QStringLiteral("descriptionInput"))) << "round " << round;
        QTest::keyClick(phone.window(), Qt::Key_Escape);
        ASSERT_TRUE(phone.reached(app::route::MAP)) << "round " << round;
    }
    EXPECT_EQ(geoclue.clientsAsked(), 1);
}

// On a machine whose system bus has no location service, as many a desktop's, the window says so
// wherever it wanted a position, instead of asking for access that nothing could grant.
TEST(NoLocationServiceThroughTheWindow, TheWindowSaysThisMachineHasNone) {
    const QTemporaryDir folder;
    test::ShellWindow phone{test::desktopServices(folder)};
    const QString none = Strings::get(QStringLiteral("map.locationMissing"));
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("helper1")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(phone.shown(QStringLiteral("locate")));
    EXPECT_FALSE(phone.visible(QStringLiteral("locationAllow"))) << "the map asks to allow what this machine lacks";
    ASSERT_TRUE(phone.press(QStringLiteral("locate")));
    ASSERT_TRUE(test::runUntil([&] {
        const QQuickItem* pill = phone.item(QStringLiteral("summaryPill"));
        const auto* text = pill ? pill->property("contentItem").value<QQuickItem*>() : nullptr;
        return text && text->property("text").toString() == none;
    }));
    phone.screenshot(QStringLiteral("map-no-location-service"));

    ASSERT_NO_FATAL_FAILURE(openTheStreamingTab(phone));
    ASSERT_TRUE(phone.press(QStringLiteral("streamOn")));
    EXPECT_TRUE(phone.says(QStringLiteral("error"), none));
    phone.screenshot(QStringLiteral("profile-no-location-service"));
}

}  // namespace
