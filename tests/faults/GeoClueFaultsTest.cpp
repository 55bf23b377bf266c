#include "platform/LocationService.h"

#include "platform/ScriptedGeoClue.h"
#include "support/RunTask.h"
#include "support/ValuePrinters.h"

#include <QDBusObjectPath>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace velmora::platform {
namespace {

// The desktop's location service is another program on the bus, which may break its interface. What it
// gives that is not a position on the earth never reaches the user's map or the service, and a daemon
// that stops answering ends a request at its limit, as a silent one does.
struct HostileGeoClue {
    const char* what;
    std::function<void(test::ScriptedGeoClue&)> breakIt;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(GeoClueFaults, WhatIsNoPositionOnTheEarthAnswersNothingWithinTheRequestsLimit) {
    const auto property = [](const char* name, QVariant value) {
        return [name, value](test::ScriptedGeoClue& geoclue) {
            geoclue.overrideLocationProperty(QString::fromLatin1(name), value);
        };
    };
    const QList<HostileGeoClue> cases{
        {"a latitude that is a boolean", property("Latitude", true)},
        {"a latitude that is a text", property("Latitude", QStringLiteral("55.75"))},
        {"a longitude that is an object path",
         property("Longitude", QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org"))))},
        {"a latitude past the pole", property("Latitude", 90.5)},
        {"a longitude past the date line", property("Longitude", -180.5)},
        {"a latitude that is not a number", property("Latitude", kNaN)},
        {"an infinite longitude", property("Longitude", kInfinity)},
        {"a client that is a text, not an object path",
         [](test::ScriptedGeoClue& geoclue) {
             geoclue.handOutClientAs(QStringLiteral("/org/freedesktop/GeoClue2/Client/1"));
         }},
        {"a start never answered", [](test::ScriptedGeoClue& geoclue) { geoclue.leaveStartsUnanswered(true); }},
    };
    for (const HostileGeoClue& c : cases) {
        test::ScriptedGeoClue geoclue{QString::fromUtf8(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))};
        ASSERT_TRUE(geoclue.registered()) << c.what;
        geoclue.moveTo(55.75, 37.62);
        c.breakIt(geoclue);
        LocationOptions options;
        options.fixLimitMs = 500;
        LocationService location(std::move(options));
        EXPECT_EQ(test::runTask(location.position()), std::nullopt) << c.what;
    }
}

}  // namespace
}  // namespace velmora::platform
