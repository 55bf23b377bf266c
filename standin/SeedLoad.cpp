/*
 * Adds numbered pairs of a driver and a helper to the store, each with a vehicle of its own.
 * Everything that differs between them, from login to plate and position, is computed from the
 * number, so the same count gives the same logins, plates and positions again. A count of 0 adds
 * nobody.
 */
#include "standin/SeedLoad.h"

#include "standin/SeedData.h"

namespace velmora::standin {
namespace {

model::VehicleDto loadVehicle(Store& store, std::uint32_t number) {
    model::VehicleDto vehicle{.make = "Lada", .model = "Granta", .color = "Синий"};
    vehicle.id = store.nextId();
    // Three digits padded with zeros: 7 gives А007ВС77, and 1000 wraps round to А000ВС77.
    vehicle.plate = QStringLiteral("А%1ВС77").arg(number % 1000, 3, 10, QLatin1Char('0'));
    vehicle.current = true;
    return vehicle;
}

}  // namespace

void seedLoadUsers(Store& store, std::uint32_t count) {
    for (std::uint32_t number = 1; number <= count; ++number) {
        User driver;
        driver.login = QStringLiteral("load-driver-%1").arg(number);
        driver.displayName = QStringLiteral("Водитель %1").arg(number);
        driver.consentGiven = true;
        driver.vehicles.append(loadVehicle(store, number));
        store.addUser(std::move(driver));

        User helper;
        helper.login = QStringLiteral("load-helper-%1").arg(number);
        helper.displayName = QStringLiteral("Помощник %1").arg(number);
        helper.consentGiven = true;
        helper.readiness = {"jump_start", "tow"};
        // The shift by 500 keeps helpers' plates apart from drivers': pair 7 gets 007 and 507. Up
        // to 500 pairs no plate repeats.
        helper.vehicles.append(loadVehicle(store, 500 + number));
        helper.presence.mode = PresenceMode::STREAM;
        // Each helper stands about 11 m north of the one before, so number 100 is some 1.1 km from
        // the centre.
        helper.presence.point = Point{kDemoCentre.lat + 0.0001 * number, kDemoCentre.lon};
        helper.presence.intervalSec = 60;
        store.addUser(std::move(helper));
    }
}

}  // namespace velmora::standin
