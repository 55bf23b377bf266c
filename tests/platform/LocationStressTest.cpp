#include "platform/LocationService.h"

#include "async/TaskScope.h"
#include "platform/ScriptedGeoClue.h"
#include "support/EventLoop.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// What the screens ask of location as a user goes in and out of them quickly, two hundred times over,
// against a GeoClue2 service that answers a little later each call: a screen that locates on entry
// and is left before the answer, a one-off locate waited for, streaming turned on and off. The device
// either stands still (GeoClue holds a fix minutes old, as for a device that has not moved) or moves
// every round. Nothing may crash, and every locate waited for gets its answer.
enum class Device { StandsStill, Moves };

class LocationStress : public ::testing::TestWithParam<Device> {
protected:
    LocationStress() {
        LocationOptions options;
        options.monotonicMs = [this] { return clockMs; };
        options.fixLimitMs = test::kPatienceMs;
        location = std::make_unique<LocationService>(std::move(options));
        location->setSink([this](model::LatLon, qint32) -> QCoro::Task<> {
            ++streamed;
            co_return;
        });
    }

    QCoro::Task<> enterScreen() { co_await location->position(); }

    static constexpr int kRounds = 200;
    test::ScriptedGeoClue geoclue{QString::fromUtf8(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")), 5};
    qint64 clockMs = 0;
    std::unique_ptr<LocationService> location;
    int streamed = 0;
};

TEST_P(LocationStress, RapidLocatesScreenEntriesAndStreamingNeitherCrashNorLoseAnAnswer) {
    ASSERT_TRUE(geoclue.registered());
    const bool moves = GetParam() == Device::Moves;
    geoclue.moveTo(55.75, 37.62, QDateTime::currentDateTimeUtc().addSecs(-3 * 60));
    ASSERT_TRUE(location->allowed());
    for (int round = 0; round < kRounds; ++round) {
        // Long enough since the last round that no fix of it is fresh, nor is the stream's interval running.
        clockMs += 121 * 1000;
        if (moves)
            geoclue.moveTo(55.75 + round * 1e-4, 37.62);

        async::TaskScope screen;
        screen.launch([this] { return enterScreen(); });
        if (round % 2 == 0)
            test::runQueued();
        screen.cancel();  // Escape, back to the map

        const std::optional<model::LatLon> located = test::runTask(location->position());
        ASSERT_TRUE(located.has_value()) << "round " << round;

        const int streamedBefore = streamed;
        location->startStream(60);
        if (round % 3 == 0) {
            ASSERT_TRUE(test::runUntil([&] { return streamed > streamedBefore; })) << "round " << round;
        }
        location->stopStream();
    }
    ASSERT_TRUE(test::runUntil([&] { return !geoclue.active(); }));
    EXPECT_EQ(geoclue.clientsAsked(), 1) << "one GeoClue client for as long as the location service lives";
}

INSTANTIATE_TEST_SUITE_P(Devices, LocationStress, ::testing::Values(Device::StandsStill, Device::Moves),
                         [](const auto& info) {
                             return info.param == Device::Moves ? std::string("Moving") : std::string("StandingStill");
                         });

}  // namespace
}  // namespace velmora::platform
