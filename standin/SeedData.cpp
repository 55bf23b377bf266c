/*
 * Puts the demo's starting world into the store: users with their vehicles, professional helpers,
 * map places and, last, the neighbours. Ids are drawn from the store as the records are built, so
 * the functions share no state but the store itself. Positions are offsets from one centre through
 * near(), so moving that centre moves the whole demo. Users and professionals are added to what
 * the store holds while the places are assigned whole, so a second run would double the former and
 * not the latter.
 */
#include "standin/SeedData.h"

namespace velmora::standin {
namespace {

// Completes a partly filled record: callers name make, model, colour and plate, and the rest is
// set here. It marks the vehicle as current, which fits users with a single vehicle; a second one
// added through it would break the rule that exactly one is current.
model::VehicleDto vehicle(Store& store, model::VehicleDto seed, model::Gearbox gearbox, QList<QString> equipment) {
    seed.drive = model::Drive::FWD;
    seed.fuel = model::Fuel::PETROL;
    seed.id = store.nextId();
    seed.equipment = std::move(equipment);
    seed.current = true;
    seed.gearbox = gearbox;
    return seed;
}

void seedUsers(Store& store) {
    // The driver keeps the default presence, OFF, and an empty readiness list, unlike the two
    // helpers below.
    User driver;
    driver.login = kDriverLogin;
    driver.displayName = "Алексей";
    driver.phone = "+79990000001";
    driver.telegram = "velmora_driver";
    driver.consentGiven = true;
    driver.vehicles.append(vehicle(store, {.make = "Lada", .model = "Vesta", .color = "Белый", .plate = "А123ВС77"},
                                   model::Gearbox::MANUAL, {"warning_triangle", "first_aid_kit", "fire_extinguisher"}));
    store.addUser(std::move(driver));

    User first;
    first.login = kHelperLogins[0];
    first.displayName = "Игорь";
    first.phone = "+79990000002";
    first.telegram = "velmora_igor";
    first.consentGiven = true;
    first.readiness = {"tow", "jump_start", "wheel_change"};
    first.vehicles.append(vehicle(store, {.make = "Toyota", .model = "RAV4", .color = "Серый", .plate = "О456РК77"},
                                  model::Gearbox::AUTO,
                                  {"tow_rope", "jumper_cables", "jack", "wheel_wrench", "compressor"}));
    // HOME goes with the home field, while STREAM below goes with point and an interval; the mode
    // and its field have to be set together. The offset is about 400 m north and 100 m east, so
    // roughly 0.4 km from the centre.
    first.presence.mode = PresenceMode::HOME;
    first.presence.home = near(0.0036, 0.0017);
    store.addUser(std::move(first));

    User second;
    second.login = kHelperLogins[1];
    second.displayName = "Мария";
    second.phone = "+79990000003";
    second.consentGiven = true;
    second.readiness = {"fuel_delivery", "jump_start", "first_aid"};
    second.vehicles.append(vehicle(store, {.make = "Kia", .model = "Rio", .color = "Красный", .plate = "Е789КХ799"},
                                   model::Gearbox::AUTO, {"fuel_can", "booster", "first_aid_kit"}));
    second.presence.mode = PresenceMode::STREAM;
    // About 360 m south and 230 m west, again some 0.4 km out, but on the other side of the
    // centre.
    second.presence.point = near(-0.0032, -0.0036);
    second.presence.intervalSec = 120;
    store.addUser(std::move(second));

    User newcomer;
    newcomer.login = kNewcomerLogin;
    newcomer.displayName = "Новичок";
    store.addUser(std::move(newcomer));
}

void seedPros(Store& store) {
    // The values follow the field order of Pro, because the record is built by position; a field
    // inserted there shifts the ones after it.
    auto add = [&store](const char* name, const char* kind, const char* phone, const char* note,
                        QList<QString> services, Point point, bool connected) {
        store.pros().push_back(
            {store.nextId(), name, kind, phone, QString(note), std::move(services), point, connected});
    };
    add("Эвакуатор 24", "tow", "+74950000101", "Круглосуточно, легковые и кроссоверы",
        {"wont_move", "brakes", "accident", "stuck", "ev_discharged"}, near(0.012, -0.020), true);
    add("Шиномонтаж на Неглинной", "tire", "+74950000102", "Выезд на место, ремонт проколов", {"flat_tire"},
        near(0.006, 0.004), false);
    add("Автоэлектрик Сергей", "electric", "+74950000103", "Прикурить, диагностика, предохранители",
        {"dead_battery", "electrical", "engine_warning"}, near(-0.010, 0.015), false);
    add("Топливо с доставкой", "fuel", "+74950000104", "Бензин и дизель, от 10 литров", {"no_fuel"}, near(0.020, 0.010),
        false);
    add("Аварийный комиссар", "other", "+74950000105", "Оформление ДТП, вскрытие замков",
        {"accident", "locked_out", "frozen_lock"}, near(-0.015, -0.008), false);
}

void seedPlaces(Store& store) {
    // Assignment replaces whatever places were there before. Each kind has three entries at
    // different distances, so a search by kind has something to rank.
    store.places() = {
        {near(0.0080, -0.0100), "fuel", "АЗС на Тверской"},
        {near(-0.0120, 0.0150), "fuel", "АЗС на Садовническом"},
        {near(0.0210, 0.0230), "fuel", "АЗС у Красных ворот"},
        {near(0.0050, 0.0060), "tyres", "Шиномонтаж на Неглинной"},
        {near(-0.0090, -0.0140), "tyres", "Шиномонтаж на Остоженке"},
        {near(0.0150, -0.0200), "tyres", "Шиномонтаж у Белорусской"},
        {near(-0.0060, 0.0090), "car_repair", "Автосервис на Варварке"},
        {near(0.0110, 0.0050), "car_repair", "Автосервис на Мясницкой"},
        {near(-0.0180, 0.0010), "car_repair", "Автосервис на Якиманке"},
    };
}

}  // namespace

void seedDemo(Store& store) {
    seedUsers(store);
    seedPros(store);
    seedPlaces(store);
    seedNeighbours(store);
}

}  // namespace velmora::standin
