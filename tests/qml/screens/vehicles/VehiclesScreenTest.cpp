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

using velmora::test::ShownScreen;

const velmora::test::RecordedRequest* lastRequestTo(const ShownScreen& shown, const QByteArray& path) {
    const auto& requests = shown.harness.service.requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->path() == path)
            return &*it;
    }
    return nullptr;
}

// Lets the layouts place what a press opened or closed before the next press aims at it.
void nextFrame(const ShownScreen& shown) {
    QSignalSpy swapped(shown.window(), &QQuickWindow::frameSwapped);
    shown.window()->requestUpdate();
    swapped.wait(2000);
}

bool visible(const ShownScreen& shown, const char* name) {
    QQuickItem* item = shown.item(name);
    return item && item->isVisible();
}

TEST(VehiclesScreen, EditOpensOneCardAndAddOpensTheNewVehicleSection) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("vehicles/VehiclesScreen"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    EXPECT_FALSE(visible(shown, "makeCurrent_2")) << "the current vehicle offers no make-current";
    ASSERT_TRUE(shown.click("editVehicle_2"));
    nextFrame(shown);
    EXPECT_FALSE(visible(shown, "vehicleSave")) << "collapsed: no editor left";

    ASSERT_TRUE(shown.click("editVehicle_1"));
    nextFrame(shown);
    ASSERT_TRUE(visible(shown, "vehicleSave"));
    EXPECT_TRUE(visible(shown, "vehicleDelete")) << "three vehicles: any of them may go";

    ASSERT_TRUE(shown.click("editVehicle_1"));
    nextFrame(shown);
    ASSERT_TRUE(shown.click("addVehicle"));
    EXPECT_TRUE(visible(shown, "newVehicle"));
    EXPECT_FALSE(visible(shown, "addVehicle"));
}

TEST(VehiclesScreen, MakeCurrentReachesTheService) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("vehicles/VehiclesScreen"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("POST", "/api/me/vehicles/1/current", velmora::test::Answer::silence());
    ASSERT_TRUE(shown.click("makeCurrent_1"));
    EXPECT_TRUE(velmora::test::runUntil([&] { return lastRequestTo(shown, "/api/me/vehicles/1/current"); }));
}

}  // namespace
