/*
 * Drives the vehicles screen in a shown window against a fake service: items are clicked by name,
 * and the outcome is read back as item visibility or as a recorded request. Each test builds its
 * own ShownScreen, which ties window, service and repository together, after setting the colour
 * scheme. Because the screen reacts through the event loop, a click is followed by a frame or a
 * bounded wait wherever the next check depends on it.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include "model/Codec.h"
#include "qml/Harness.h"
#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace {

using velmora::test::nextFrame;
using velmora::test::ShownScreen;

// Searches from the newest request back, so a repeated path gives the latest one. Null means
// nothing has been sent there yet, which lets the result serve directly as a wait condition. The
// pointer leads into the service's own list, so read it before further requests are recorded.
const velmora::test::RecordedRequest* lastRequestTo(const ShownScreen& shown, const QByteArray& path) {
    const auto& requests = shown.harness.service.requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->path() == path)
            return &*it;
    }
    return nullptr;
}

TEST(VehiclesScreen, EditOpensOneCardAndAddOpensTheNewVehicleSection) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("vehicles/VehiclesScreen"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    EXPECT_FALSE(shown.visible("makeCurrent_2")) << "the current vehicle offers no make-current";
    // This first click is expected to close an editor, not open one: the card of vehicle 2 is
    // taken to be open from the start.
    ASSERT_TRUE(shown.click("editVehicle_2"));
    nextFrame(shown.window());
    EXPECT_FALSE(shown.visible("vehicleSave")) << "collapsed: no editor left";

    ASSERT_TRUE(shown.click("editVehicle_1"));
    nextFrame(shown.window());
    ASSERT_TRUE(shown.visible("vehicleSave"));
    EXPECT_TRUE(shown.visible("vehicleDelete")) << "three vehicles: any of them may go";

    // The same button toggles, so this second click closes the card again before a new vehicle is
    // asked for.
    ASSERT_TRUE(shown.click("editVehicle_1"));
    nextFrame(shown.window());
    ASSERT_TRUE(shown.click("addVehicle"));
    EXPECT_TRUE(shown.visible("newVehicle"));
    EXPECT_FALSE(shown.visible("addVehicle"));
}

TEST(VehiclesScreen, MakeCurrentReachesTheService) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("vehicles/VehiclesScreen"));
    ASSERT_TRUE(shown.show());
    // Only the outgoing request matters here, so the route needs no useful answer, but it must be
    // in place before the click.
    shown.harness.service.route("POST", "/api/me/vehicles/1/current", velmora::test::Answer::silence());
    ASSERT_TRUE(shown.click("makeCurrent_1"));
    EXPECT_TRUE(velmora::test::runUntil([&] { return lastRequestTo(shown, "/api/me/vehicles/1/current"); }));
}

// The delete question goes with the offer of deletion: the other vehicles deleted elsewhere take it
// away, and one added back since does not bring it back unasked.
TEST(VehiclesScreen, TheDeleteQuestionGoesWithTheOffer) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("vehicles/VehiclesScreen"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shown.click("editVehicle_1"));
    nextFrame(shown.window());
    ASSERT_TRUE(shown.click("vehicleDelete"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("confirmOk"); }));

    velmora::model::Me me = *shown.harness.repo.me();
    // The full list is kept aside so that the same vehicles can be put back below.
    const QList<velmora::model::VehicleDto> all = me.vehicles;
    me.vehicles = {all.first()};
    shown.harness.repo.setMe(me);
    ASSERT_TRUE(velmora::test::runUntil([&] { return !shown.visible("vehicleDelete"); }));
    ASSERT_TRUE(velmora::test::runUntil([&] { return !shown.visible("confirmOk"); }));
    me.vehicles = all;
    shown.harness.repo.setMe(me);
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("vehicleDelete"); }));
    // An absence cannot be waited for, so one more frame gives a returning question the chance to
    // show before the check.
    nextFrame(shown.window());
    EXPECT_FALSE(shown.visible("confirmOk"));
}

}  // namespace
