#include "standin/SeedData.h"

#include "standin/Tokens.h"

// Other people around the demo centre, so the home map is not empty when the client starts: two
// drivers waiting for help and one more helper at home. The drivers wait a little over 3 km out,
// beyond the first dispatch wave of the helpers near the centre, so those helpers' inboxes hold
// only the requests the demo itself publishes.
namespace velmora::standin {
namespace {

// Long enough for a demo session; the stand-in's own clock still expires them in the end.
constexpr auto kWaitingFor = std::chrono::hours(24);

User& neighbour(Store& store, const char* login, const char* name, model::VehicleDto vehicle) {
    User user;
    user.login = login;
    user.displayName = name;
    user.consentGiven = true;
    vehicle.id = store.nextId();
    vehicle.current = true;
    user.vehicles.append(std::move(vehicle));
    return store.addUser(std::move(user));
}

void waiting(Store& store, const User& owner, Point point, const char* description, model::AiCard card) {
    Request request;
    request.ownerId = owner.id;
    request.state = RequestState::OPEN;
    request.wave = 1;
    request.point = point;
    request.description = description;
    request.card = std::move(card);
    request.vehicle = owner.vehicles.front();
    request.createdAt = store.now();
    request.publishedAt = store.now();
    request.expiresAt = store.now() + kWaitingFor;
    request.shareToken = randomToken(12);
    store.addRequest(std::move(request));
}

}  // namespace

void seedNeighbours(Store& store) {
    const User& olga = neighbour(store, "neighbour1", "Ольга",
                                 {.make = "Hyundai", .model = "Solaris", .color = "Синий", .plate = "В321ОР77"});
    waiting(store, olga, near(0.0300, 0.0220), "Пробила колесо о бордюр, запаски нет",
            {.failureCode = QStringLiteral("flat_tire"),
             .urgency = model::Urgency::MEDIUM,
             .title = QStringLiteral("Пробито колесо")});

    const User& pavel = neighbour(store, "neighbour2", "Павел",
                                  {.make = "Skoda", .model = "Octavia", .color = "Чёрный", .plate = "К654МН799"});
    waiting(store, pavel, near(-0.0310, -0.0200), "Утром не заводится, стартер щёлкает",
            {.failureCode = QStringLiteral("dead_battery"),
             .urgency = model::Urgency::HIGH,
             .title = QStringLiteral("Сел аккумулятор")});

    User& irina = neighbour(store, "neighbour3", "Ирина",
                            {.make = "Renault", .model = "Duster", .color = "Зелёный", .plate = "Т987УХ77"});
    irina.readiness = {"jump_start", "tow"};
    irina.presence.mode = PresenceMode::HOME;
    irina.presence.home = near(0.0021, 0.0093);
}

}  // namespace velmora::standin
