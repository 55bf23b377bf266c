#include <algorithm>
#include <array>
#include <chrono>

#include "standin/ApiError.h"
#include "standin/Fields.h"
#include "standin/Server.h"
#include "standin/Tokens.h"

// The signed-in user's profile: name and consent, vehicles with their equipment, readiness, presence,
// home point, avatar, device token, history, the pro application, the Telegram link and deletion.
namespace velmora::standin {
namespace {

constexpr std::size_t kMaxName = 100;
constexpr std::size_t kMaxPhone = 32;

template <std::size_t N>
std::optional<std::string> oneOf(const Fields& fields, const char* key, const std::array<const char*, N>& names) {
  auto value = fields.optionalText(key);
  if (!value) return std::nullopt;
  for (const char* name : names) {
    if (*value == name) return value;
  }
  throw badRequest(std::string("Недопустимое значение поля ") + key);
}

std::string boundedText(const Fields& fields, const char* key, std::size_t limit) {
  std::string value = fields.text(key);
  if (value.size() > limit) throw badRequest(std::string("Слишком длинное поле ") + key);
  return value;
}

std::vector<std::string> knownCodes(const Fields& fields, const char* key, bool (ReferenceBase::*known)(std::string_view) const,
                                    const ReferenceBase& reference) {
  std::vector<std::string> codes = fields.texts(key, true);
  for (const std::string& code : codes) {
    if (!(reference.*known)(code)) throw badRequest("Неизвестный код: " + code);
  }
  return codes;
}

// A vehicle as the user sent it, in the key order of the vehicle record; the id stays the service's.
Json readVehicle(const Json& body, const ReferenceBase& reference) {
  Fields fields(body);
  Json vehicle{{"make", boundedText(fields, "make", kMaxName)},
               {"model", boundedText(fields, "model", kMaxName)},
               {"color", boundedText(fields, "color", kMaxName)},
               {"plate", boundedText(fields, "plate", kMaxPhone)}};
  if (auto drive = oneOf(fields, "drive", std::array{"fwd", "rwd", "awd"})) vehicle["drive"] = *drive;
  if (auto fuel = oneOf(fields, "fuel", std::array{"petrol", "diesel", "electric", "hybrid"})) vehicle["fuel"] = *fuel;
  fields.optionalInt64("id");
  vehicle["plateOther"] = fields.flag("plateOther", false);
  if (auto octane = fields.optionalInt32("octane")) vehicle["octane"] = *octane;
  std::vector<std::string> equipment;
  for (const std::string& code : fields.texts("equipment", false)) {
    if (!reference.hasEquipment(code)) throw badRequest("Неизвестное снаряжение: " + code);
    equipment.push_back(code);
  }
  vehicle["equipment"] = equipment;
  vehicle["current"] = fields.flag("current", false);
  vehicle["type"] = oneOf(fields, "type", std::array{"car", "moto", "truck"}).value_or("car");
  if (body.contains("type") && body.at("type").is_null()) throw badRequest("Поле type не может быть пустым");
  if (auto gearbox = oneOf(fields, "gearbox", std::array{"manual", "auto", "robot", "cvt"})) vehicle["gearbox"] = *gearbox;
  vehicle["trailer"] = fields.flag("trailer", false);
  return vehicle;
}

Json& ownVehicle(User& user, Id id) {
  for (Json& vehicle : user.vehicles) {
    if (vehicle.value("id", Id{0}) == id) return vehicle;
  }
  throw notFound("Автомобиль не найден");
}

void makeCurrent(User& user, Id id) {
  for (Json& vehicle : user.vehicles) vehicle["current"] = vehicle.value("id", Id{0}) == id;
}

// Keeps exactly one current vehicle while the user has any.
void keepOneCurrent(User& user) {
  if (user.vehicles.empty() || currentVehicle(user)) return;
  user.vehicles.front()["current"] = true;
}

void sendMe(Call& call) { call.send(call.context.views.me(call.user())); }

void patchMe(Call& call) {
  Json body = call.body();
  Fields fields(body);
  User& user = call.user();
  auto name = fields.optionalText("displayName");
  auto phone = fields.optionalText("phone");
  auto consent = fields.optionalFlag("consent");
  if (name && (name->find_first_not_of(" \t\r\n") == std::string::npos || name->size() > kMaxName)) {
    throw badRequest("Имя не может быть пустым или длиннее 100 знаков");
  }
  if (phone && phone->size() > kMaxPhone) throw badRequest("Слишком длинный номер телефона");
  if (name) user.displayName = *name;
  if (phone) user.phone = phone->empty() ? std::nullopt : phone;
  if (consent) user.consentGiven = *consent;
  sendMe(call);
}

void addVehicle(Call& call) {
  User& user = call.user();
  Json vehicle = readVehicle(call.body(), call.context.reference);
  Id id = call.context.store.nextId();
  vehicle["id"] = id;
  bool current = vehicle["current"].get<bool>() || user.vehicles.empty();
  user.vehicles.push_back(vehicle);
  if (current) makeCurrent(user, id);
  sendMe(call);
}

void putVehicle(Call& call) {
  User& user = call.user();
  Json& stored = ownVehicle(user, call.id());
  Json vehicle = readVehicle(call.body(), call.context.reference);
  bool current = stored.value("current", false) || vehicle["current"].get<bool>();
  vehicle["id"] = stored["id"];
  stored = vehicle;
  if (current) makeCurrent(user, stored["id"].get<Id>());
  sendMe(call);
}

void deleteVehicle(Call& call) {
  User& user = call.user();
  Id id = call.id();
  ownVehicle(user, id);
  std::erase_if(user.vehicles, [id](const Json& vehicle) { return vehicle.value("id", Id{0}) == id; });
  keepOneCurrent(user);
  sendMe(call);
}

void putEquipment(Call& call) {
  User& user = call.user();
  Json& vehicle = ownVehicle(user, call.id());
  Json body = call.body();
  vehicle["equipment"] = knownCodes(Fields(body), "codes", &ReferenceBase::hasEquipment, call.context.reference);
  sendMe(call);
}

void putReadiness(Call& call) {
  Json body = call.body();
  call.user().readiness = knownCodes(Fields(body), "codes", &ReferenceBase::hasReadiness, call.context.reference);
  sendMe(call);
}

std::optional<Point> optionalPoint(const Fields& fields, const char* latKey, const char* lonKey) {
  auto lat = fields.optionalReal(latKey);
  auto lon = fields.optionalReal(lonKey);
  if (lat.has_value() != lon.has_value()) throw badRequest(std::string("Нужны оба поля ") + latKey + " и " + lonKey);
  if (!lat) return std::nullopt;
  Point point{*lat, *lon};
  if (!isValidPoint(point)) throw badRequest("Координаты вне допустимых пределов");
  return point;
}

void putPresence(Call& call) {
  Json body = call.body();
  Fields fields(body);
  User& user = call.user();
  auto mode = fromWire<PresenceMode>(fields.text("mode"));
  if (!mode) throw badRequest("Неизвестный режим присутствия");
  auto point = optionalPoint(fields, "lat", "lon");
  auto home = optionalPoint(fields, "homeLat", "homeLon");
  auto ttl = fields.optionalInt32("ttlSec");
  auto interval = fields.optionalInt32("intervalSec");
  fields.optionalText("onDutyUntil");
  if (ttl && *ttl <= 0) throw badRequest("Поле ttlSec должно быть положительным");
  if (interval && *interval <= 0) throw badRequest("Поле intervalSec должно быть положительным");
  Presence presence = user.presence;
  presence.mode = *mode;
  if (home) presence.home = home;
  if (point) presence.point = point;
  presence.expiresAt.reset();
  if (*mode == PresenceMode::HERE) {
    if (!presence.point) throw badRequest("Для режима here нужна точка");
    presence.expiresAt = call.context.store.now() + std::chrono::seconds(ttl.value_or(3600));
  }
  if (*mode == PresenceMode::STREAM) presence.intervalSec = interval.value_or(presence.intervalSec.value_or(120));
  user.presence = presence;
  call.context.flow.offerOpenRequests(user);
  sendMe(call);
}

void putHome(Call& call) {
  Json body = call.body();
  User& user = call.user();
  user.presence.home = Fields(body).point();
  call.context.flow.offerOpenRequests(user);
  sendMe(call);
}

void putAvatar(Call& call) {
  std::string name = call.context.store.putFile("jpg", call.uploadedFile());
  call.user().avatarUrl = call.context.baseUrl + "/files/" + name;
  sendMe(call);
}

void applyPro(Call& call) {
  Json body = call.body();
  Fields fields(body);
  std::string name = boundedText(fields, "name", kMaxName);
  std::string kind = boundedText(fields, "kind", kMaxName);
  std::string phone = boundedText(fields, "phone", kMaxPhone);
  fields.point();
  fields.optionalText("note");
  if (name.find_first_not_of(' ') == std::string::npos || phone.find_first_not_of(' ') == std::string::npos ||
      kind.empty()) {
    throw badRequest("Заполните название, вид услуг и телефон");
  }
  call.user().proApplicationStatus = "pending";
  sendMe(call);
}

void deleteMe(Call& call) {
  User& user = call.user();
  user.deleted = true;
  call.context.store.closeSessionsOf(user.id);
  call.send(Json{{"status", "deleted"}});
}

}  // namespace

void addProfileRoutes(Server& server) {
  server.get("/api/me", Access::SignedIn, sendMe);
  server.patch("/api/me", Access::SignedIn, patchMe);
  server.remove("/api/me", Access::SignedIn, deleteMe);
  server.post("/api/me/vehicles", Access::SignedIn, addVehicle);
  server.put(R"(/api/me/vehicles/([^/]+))", Access::SignedIn, putVehicle);
  server.remove(R"(/api/me/vehicles/([^/]+))", Access::SignedIn, deleteVehicle);
  server.post(R"(/api/me/vehicles/([^/]+)/current)", Access::SignedIn, [](Call& call) {
    User& user = call.user();
    ownVehicle(user, call.id());
    makeCurrent(user, call.id());
    sendMe(call);
  });
  server.put(R"(/api/me/vehicles/([^/]+)/equipment)", Access::SignedIn, putEquipment);
  server.put("/api/me/readiness", Access::SignedIn, putReadiness);
  server.put("/api/me/presence", Access::SignedIn, putPresence);
  server.put("/api/me/home", Access::SignedIn, putHome);
  server.put("/api/me/avatar", Access::SignedIn, putAvatar);
  server.remove("/api/me/avatar", Access::SignedIn, [](Call& call) {
    call.user().avatarUrl.reset();
    sendMe(call);
  });
  server.post("/api/me/device-token", Access::SignedIn, [](Call& call) {
    Json body = call.body();
    Fields fields(body);
    fields.text("platform");
    call.user().deviceTokens.push_back(boundedText(fields, "token", 4096));
    sendMe(call);
  });
  server.get("/api/me/history", Access::SignedIn, [](Call& call) { call.send(call.context.views.history(call.user())); });
  server.post("/api/me/pro", Access::SignedIn, applyPro);
  server.post("/api/me/telegram-link", Access::SignedIn, [](Call& call) {
    call.send(Json{{"url", "https://t.me/velmora_standin_bot?start=" + randomToken(8)}});
  });
}

}  // namespace velmora::standin
