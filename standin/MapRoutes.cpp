/*
 * Answers lookups around a point by scanning the store's collections and measuring great-circle
 * distances. The handlers check the query's point first, and the places and nearby lookups also a
 * radius, so bad input is refused before any scan begins. Results are copied into model records
 * for sending.
 */
#include <algorithm>

#include "standin/ApiError.h"
#include "standin/Server.h"

// Lookups around a point: places, helpers and waiting requests, professional helpers, typical rewards.
namespace velmora::standin {
namespace {

// Metres; the error text in queryRadius quotes the same limit as 200 km, so change both together.
constexpr double kMaxRadiusM = 200000;

Point queryPoint(const Call& call) {
    Point point{call.number("lat"), call.number("lon")};
    if (!isValidPoint(point))
        throw badRequest("Координаты вне допустимых пределов");
    return point;
}

double queryRadius(const Call& call) {
    double radius = call.number("radiusM");
    if (radius < 0 || radius > kMaxRadiusM)
        throw badRequest("Радиус должен быть от 0 до 200 км");
    return radius;
}

void places(Call& call) {
    Point centre = queryPoint(call);
    double radius = queryRadius(call);
    // Empty parts are dropped, so "a,,b" gives two kinds. Without the parameter the list is empty,
    // no place matches and the answer is an empty list.
    const QList<QString> kinds =
        QString::fromStdString(call.query("kinds").value_or("")).split(u',', Qt::SkipEmptyParts);
    QList<model::MapPoi> list;
    for (const Place& place : call.context.store.places()) {
        if (!kinds.contains(place.kind) || distanceM(centre, place.point) > radius)
            continue;
        list.append({place.point.lat, place.point.lon, place.kind, place.title});
    }
    call.send(list);
}

void nearby(Call& call) {
    Point centre = queryPoint(call);
    double radius = queryRadius(call);
    Context& context = call.context;
    model::MapNearby found;
    for (User* user : context.store.users()) {
        if (user->id == call.user().id)
            continue;
        // Users for whom presencePoint gives no point at this moment are left out.
        auto point = presencePoint(user->presence, context.store.now());
        if (!point || distanceM(centre, *point) > radius)
            continue;
        // A helper's entry holds a position and a fixed word, but no user id or name.
        found.helpers.append({point->lat, point->lon, QStringLiteral("helper")});
    }
    for (Request* request : context.store.requests()) {
        if (request->state != RequestState::OPEN || distanceM(centre, request->point) > radius)
            continue;
        found.requests.append({request->id, request->point.lat, request->point.lon, request->card.failureCode,
                               request->card.urgency, request->card.title});
    }
    // Counted after filtering, so the numbers agree with the lists sent beside them.
    found.helpersCount = static_cast<std::int32_t>(found.helpers.size());
    found.waitingCount = static_cast<std::int32_t>(found.requests.size());
    call.send(found);
}

void pros(Call& call) {
    Point centre = queryPoint(call);
    auto failureCode = call.query("failureCode");
    // The pointers are used after the loop, so store.pros() must hand out its own storage and not
    // a temporary copy.
    std::vector<const Pro*> found;
    for (const Pro& pro : call.context.store.pros()) {
        // Without a failure code every pro is listed.
        if (!failureCode || pro.services.contains(QString::fromStdString(*failureCode)))
            found.push_back(&pro);
    }
    // Nearest first. No radius applies, so distant pros stay in the list, at its end.
    std::sort(found.begin(), found.end(), [&centre](const Pro* a, const Pro* b) {
        return distanceM(centre, a->point) < distanceM(centre, b->point);
    });
    QList<model::ProDto> list;
    for (const Pro* pro : found)
        list.append(call.context.views.pro(*pro, centre));
    call.send(list);
}

void rewardSuggestion(Call& call) {
    // Called only for its check; the point has no influence on the suggestion.
    queryPoint(call);
    auto failureCode = call.query("failureCode");
    auto hint =
        call.context.reference.reward(failureCode ? std::optional(QString::fromStdString(*failureCode)) : std::nullopt);
    // Stays at its default values when the reference has no hint.
    model::RewardSuggestion suggestion;
    if (hint)
        suggestion = {hint->typicalRub, hint->hint};
    call.send(suggestion);
}

}  // namespace

void addMapRoutes(Server& server) {
    server.get("/api/map/pois", Access::SignedIn, places);
    server.get("/api/map/nearby", Access::SignedIn, nearby);
    server.get("/api/pros", Access::SignedIn, pros);
    server.get("/api/rewards/suggest", Access::SignedIn, rewardSuggestion);
}

}  // namespace velmora::standin
