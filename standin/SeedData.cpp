#include "standin/SeedData.h"

namespace velmora::standin {
namespace {

struct VehicleSeed {
  const char* make;
  const char* model;
  const char* color;
  const char* plate;
  const char* fuel;
  const char* gearbox;
  std::vector<std::string> equipment;
};

Json vehicle(Store& store, const VehicleSeed& seed) {
  return Json{{"make", seed.make},   {"model", seed.model}, {"color", seed.color},
              {"plate", seed.plate}, {"drive", "fwd"},      {"fuel", seed.fuel},
              {"id", store.nextId()}, {"plateOther", false}, {"equipment", seed.equipment},
              {"current", true},     {"type", "car"},       {"gearbox", seed.gearbox},
              {"trailer", false}};
}

Point near(double dLat, double dLon) { return {kDemoCentre.lat + dLat, kDemoCentre.lon + dLon}; }

void seedUsers(Store& store) {
  User driver;
  driver.login = kDriverLogin;
  driver.displayName = "Алексей";
  driver.phone = "+79990000001";
  driver.telegram = "velmora_driver";
  driver.consentGiven = true;
  driver.vehicles.push_back(vehicle(store, {"Lada", "Vesta", "Белый", "А123ВС77", "petrol", "manual",
                                            {"warning_triangle", "first_aid_kit", "fire_extinguisher"}}));
  store.addUser(std::move(driver));

  User first;
  first.login = kHelperLogins[0];
  first.displayName = "Игорь";
  first.phone = "+79990000002";
  first.telegram = "velmora_igor";
  first.consentGiven = true;
  first.readiness = {"tow", "jump_start", "wheel_change"};
  first.vehicles.push_back(vehicle(store, {"Toyota", "RAV4", "Серый", "О456РК77", "petrol", "auto",
                                           {"tow_rope", "jumper_cables", "jack", "wheel_wrench", "compressor"}}));
  first.presence.mode = PresenceMode::HOME;
  first.presence.home = near(0.0036, 0.0017);
  store.addUser(std::move(first));

  User second;
  second.login = kHelperLogins[1];
  second.displayName = "Мария";
  second.phone = "+79990000003";
  second.consentGiven = true;
  second.readiness = {"fuel_delivery", "jump_start", "first_aid"};
  second.vehicles.push_back(vehicle(store, {"Kia", "Rio", "Красный", "Е789КХ799", "petrol", "auto",
                                            {"fuel_can", "booster", "first_aid_kit"}}));
  second.presence.mode = PresenceMode::STREAM;
  second.presence.point = near(-0.0032, -0.0036);
  second.presence.intervalSec = 120;
  store.addUser(std::move(second));
}

void seedPros(Store& store) {
  auto add = [&store](const char* name, const char* kind, const char* phone, const char* note,
                      std::vector<std::string> services, Point point, bool connected) {
    store.pros().push_back({store.nextId(), name, kind, phone, std::string(note), std::move(services), point, connected});
  };
  add("Эвакуатор 24", "tow", "+74950000101", "Круглосуточно, легковые и кроссоверы",
      {"wont_move", "brakes", "accident", "stuck", "ev_discharged"}, near(0.012, -0.020), true);
  add("Шиномонтаж на Неглинной", "tire", "+74950000102", "Выезд на место, ремонт проколов",
      {"flat_tire"}, near(0.006, 0.004), false);
  add("Автоэлектрик Сергей", "electric", "+74950000103", "Прикурить, диагностика, предохранители",
      {"dead_battery", "electrical", "engine_warning"}, near(-0.010, 0.015), false);
  add("Топливо с доставкой", "fuel", "+74950000104", "Бензин и дизель, от 10 литров",
      {"no_fuel"}, near(0.020, 0.010), false);
  add("Аварийный комиссар", "other", "+74950000105", "Оформление ДТП, вскрытие замков",
      {"accident", "locked_out", "frozen_lock"}, near(-0.015, -0.008), false);
}

void seedPlaces(Store& store) {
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
}

}  // namespace velmora::standin
