/*
 * Reads and changes the record of the signed-in user, which call.user() gives by reference, so
 * assigning to it is the change itself. Handlers check the body before they touch the record, and
 * most answer with the whole profile through sendMe. The vehicle handlers together keep one rule:
 * a user with vehicles has exactly one current vehicle. A new presence or home point also makes
 * the flow offer open requests to the user.
 */
#include <chrono>

#include "standin/ApiError.h"
#include "standin/Server.h"
#include "standin/Tokens.h"

// The signed-in user's profile: name and consent, vehicles with their equipment, readiness, presence,
// home point, avatar, device token, history, the pro application, the Telegram link and deletion.
namespace velmora::standin {
namespace {

constexpr qsizetype kMaxName = 100;
constexpr qsizetype kMaxPhone = 32;

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The pointer to a member function lets one loop serve both equipment and readiness codes. The
// first unknown code throws, so a list is accepted whole or not at all; an empty list passes.
void requireKnown(const QList<QString>& codes, bool (ReferenceBase::*known)(QStringView) const,
                  const ReferenceBase& reference) {
    for (const QString& code : codes) {
        if (!(reference.*known)(code))
            throw badRequest("Неизвестный код: " + code.toStdString());
    }
}

// A vehicle as the user sent it; its id is always the service's.
model::VehicleDto readVehicle(const Call& call) {
    auto vehicle = call.body<model::VehicleDto>();
    // The limit for names serves each of these texts too. size() counts UTF-16 units, so an emoji
    // can count as two.
    for (const QString* text : {&vehicle.make, &vehicle.model, &vehicle.color, &vehicle.plate}) {
        if (text->size() > kMaxName)
            throw badRequest("Слишком длинное описание автомобиля");
    }
    requireKnown(vehicle.equipment, &ReferenceBase::hasEquipment, call.context.reference);
    return vehicle;
}

// Searches this user's vehicles only, so another user's id is simply not found. The reference
// points into the list and must not be used after a vehicle is added or removed.
model::VehicleDto& ownVehicle(User& user, Id id) {
    for (model::VehicleDto& vehicle : user.vehicles) {
        if (vehicle.id == id)
            return vehicle;
    }
    throw notFound("Автомобиль не найден");
}

// Sets the flag on every vehicle, which clears the previous one in the same pass. An id that is
// not in the list would leave none current, so callers make sure of it first.
void makeCurrent(User& user, Id id) {
    for (model::VehicleDto& vehicle : user.vehicles)
        vehicle.current = vehicle.id == id;
}

void sendMe(Call& call) { call.send(call.context.views.me(call.user())); }

void patchMe(Call& call) {
    auto patch = call.body<model::MePatch>();
    User& user = call.user();
    // All checks come before the first assignment, so a phone that is too long leaves the name
    // unchanged as well.
    if (patch.displayName && (isBlank(*patch.displayName) || patch.displayName->size() > kMaxName)) {
        throw badRequest("Имя не может быть пустым или длиннее 100 знаков");
    }
    if (patch.phone && patch.phone->size() > kMaxPhone)
        throw badRequest("Слишком длинный номер телефона");
    if (patch.displayName)
        user.displayName = *patch.displayName;
    // An empty phone removes the stored one, while an absent phone leaves it alone.
    if (patch.phone)
        user.phone = patch.phone->isEmpty() ? std::nullopt : patch.phone;
    if (patch.consent)
        user.consentGiven = *patch.consent;
    sendMe(call);
}

void addVehicle(Call& call) {
    User& user = call.user();
    model::VehicleDto vehicle = readVehicle(call);
    vehicle.id = call.context.store.nextId();
    // The first vehicle becomes current even if not asked to. This has to be worked out before the
    // append, after which the list is never empty.
    bool current = vehicle.current || user.vehicles.isEmpty();
    user.vehicles.append(vehicle);
    if (current)
        makeCurrent(user, *vehicle.id);
    sendMe(call);
}

void putVehicle(Call& call) {
    User& user = call.user();
    model::VehicleDto& stored = ownVehicle(user, call.id());
    model::VehicleDto vehicle = readVehicle(call);
    vehicle.id = stored.id;
    // An update cannot take the flag away, since that would leave no current vehicle; it moves
    // when another one is made current.
    vehicle.current = stored.current || vehicle.current;
    stored = vehicle;
    if (vehicle.current)
        makeCurrent(user, *vehicle.id);
    sendMe(call);
}

void deleteVehicle(Call& call) {
    User& user = call.user();
    Id id = call.id();
    // Called for its exception: without it an unknown id would be answered as a successful
    // deletion.
    ownVehicle(user, id);
    user.vehicles.removeIf([id](const model::VehicleDto& vehicle) { return vehicle.id == id; });
    // When the current vehicle was the one removed, the first of the rest takes over.
    if (!user.vehicles.isEmpty() && !currentVehicle(user))
        user.vehicles.front().current = true;
    sendMe(call);
}

void putEquipment(Call& call) {
    User& user = call.user();
    model::VehicleDto& vehicle = ownVehicle(user, call.id());
    auto codes = call.body<model::CodesDto>();
    requireKnown(codes.codes, &ReferenceBase::hasEquipment, call.context.reference);
    // Replaces the whole list, so an empty one removes all equipment.
    vehicle.equipment = codes.codes;
    sendMe(call);
}

void putReadiness(Call& call) {
    auto codes = call.body<model::CodesDto>();
    requireKnown(codes.codes, &ReferenceBase::hasReadiness, call.context.reference);
    call.user().readiness = codes.codes;
    sendMe(call);
}

// Accepts both coordinates or neither: none gives no point, and a latitude alone is a bad request.
std::optional<Point> optionalPoint(std::optional<double> lat, std::optional<double> lon) {
    if (lat.has_value() != lon.has_value())
        throw badRequest("Нужны обе координаты точки");
    if (!lat)
        return std::nullopt;
    Point point{*lat, *lon};
    if (!isValidPoint(point))
        throw badRequest("Координаты вне допустимых пределов");
    return point;
}

void putPresence(Call& call) {
    auto update = call.body<model::PresenceUpdate>();
    User& user = call.user();
    auto point = optionalPoint(update.lat, update.lon);
    auto home = optionalPoint(update.homeLat, update.homeLon);
    if (update.ttlSec && *update.ttlSec <= 0)
        throw badRequest("Время присутствия должно быть положительным");
    if (update.intervalSec && *update.intervalSec <= 0)
        throw badRequest("Интервал должен быть положительным");
    // Changes go to a copy, so the exception for HERE further down leaves the stored presence as
    // it was.
    Presence presence = user.presence;
    presence.mode = update.mode;
    if (home)
        presence.home = home;
    // An omitted point keeps the earlier one, which is why HERE can do without coordinates once a
    // point is known.
    if (point)
        presence.point = point;
    // Cleared for every mode, so an end time left by HERE does not carry over to another mode.
    presence.expiresAt.reset();
    if (update.mode == PresenceMode::HERE) {
        if (!presence.point)
            throw badRequest("Для временной точки нужны координаты");
        // Counted from the store's clock: a ttlSec of 600 ends in ten minutes, and none given
        // means an hour.
        presence.expiresAt = call.context.store.now() + std::chrono::seconds(update.ttlSec.value_or(3600));
    }
    if (update.mode == PresenceMode::STREAM) {
        // The interval sent comes first, then the stored one, then 120: with 60 stored and nothing
        // sent it stays 60.
        presence.intervalSec = update.intervalSec.value_or(presence.intervalSec.value_or(120));
    }
    user.presence = presence;
    // Has to follow the assignment, because the flow is given the user and would otherwise find
    // the old presence there.
    call.context.flow.offerOpenRequests(user);
    sendMe(call);
}

void putHome(Call& call) {
    auto point = call.body<model::LatLon>();
    User& user = call.user();
    user.presence.home = optionalPoint(point.lat, point.lon);
    call.context.flow.offerOpenRequests(user);
    sendMe(call);
}

void putAvatar(Call& call) {
    // The extension must stay jpg, as the /files route matches no other.
    std::string name = call.context.store.putFile("jpg", call.uploadedFile());
    call.user().avatarUrl = QString::fromStdString(call.context.baseUrl + "/files/" + name);
    sendMe(call);
}

void registerDeviceToken(Call& call) {
    auto token = call.body<model::DeviceTokenDto>();
    if (token.token.size() > 4096 || token.platform.size() > kMaxName)
        throw badRequest("Слишком длинный токен");
    User& user = call.user();
    // An equal entry is removed before the append, so registering again moves the token to the end
    // and adds no duplicate.
    user.deviceTokens.removeIf([&token](const model::DeviceTokenDto& known) { return known == token; });
    user.deviceTokens.append(token);
    sendMe(call);
}

void applyPro(Call& call) {
    auto application = call.body<model::ProApplyDto>();
    // Only the check matters here. The coordinates may both be missing.
    optionalPoint(application.lat, application.lon);
    if (isBlank(application.name) || isBlank(application.phone) || isBlank(application.kind) ||
        application.name.size() > kMaxName || application.phone.size() > kMaxPhone) {
        throw badRequest("Заполните название, вид услуг и телефон");
    }
    // A new application replaces the previous one and waits again; proName is not touched, so a
    // name from an earlier approval stays for now.
    call.user().proApplicationStatus = QStringLiteral("pending");
    call.user().proApplication = application;
    sendMe(call);
}

void deleteMe(Call& call) {
    User& user = call.user();
    // The record is marked and not removed, and the user's sessions are closed after that. The
    // answer is a plain status instead of the profile.
    user.deleted = true;
    call.context.store.closeSessionsOf(user.id);
    call.send(model::OrderedMap<QString>{{QStringLiteral("status"), QStringLiteral("deleted")}});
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
        // Throws for an unknown id before makeCurrent could clear every flag.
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
        // Drops the link only; the uploaded file is not touched here.
        call.user().avatarUrl.reset();
        sendMe(call);
    });
    server.post("/api/me/device-token", Access::SignedIn, registerDeviceToken);
    server.get("/api/me/history", Access::SignedIn,
               [](Call& call) { call.send(call.context.views.history(call.user())); });
    server.post("/api/me/pro", Access::SignedIn, applyPro);
    server.post("/api/me/telegram-link", Access::SignedIn, [](Call& call) {
        call.send(
            model::TelegramLinkDto{QString::fromStdString("https://t.me/velmora_standin_bot?start=" + randomToken(8))});
    });
}

}  // namespace velmora::standin
