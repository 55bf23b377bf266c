#include <algorithm>
#include <sstream>

#include "standin/ApiError.h"
#include "standin/Server.h"

// Lookups around a point: places, helpers and waiting requests, professional helpers, typical rewards.
namespace velmora::standin {
namespace {

constexpr double kMaxRadiusM = 200000;

Point queryPoint(const Call& call) {
  Point point{call.number("lat"), call.number("lon")};
  if (!isValidPoint(point)) throw badRequest("Координаты вне допустимых пределов");
  return point;
}

double queryRadius(const Call& call) {
  double radius = call.number("radiusM");
  if (radius < 0 || radius > kMaxRadiusM) throw badRequest("Радиус должен быть от 0 до 200 км");
  return radius;
}

std::vector<std::string> splitKinds(const std::string& text) {
  std::vector<std::string> kinds;
  std::stringstream stream(text);
  for (std::string kind; std::getline(stream, kind, ',');) {
    if (!kind.empty()) kinds.push_back(kind);
  }
  return kinds;
}

void places(Call& call) {
  Point centre = queryPoint(call);
  double radius = queryRadius(call);
  std::vector<std::string> kinds = splitKinds(call.query("kinds").value_or(""));
  Json list = Json::array();
  for (const Place& place : call.context.store.places()) {
    if (std::find(kinds.begin(), kinds.end(), place.kind) == kinds.end()) continue;
    if (distanceM(centre, place.point) > radius) continue;
    list.push_back(Json{{"lat", place.point.lat}, {"lon", place.point.lon}, {"kind", place.kind},
                        {"title", place.title}, {"highlighted", false}});
  }
  call.send(list);
}

void nearby(Call& call) {
  Point centre = queryPoint(call);
  double radius = queryRadius(call);
  Context& context = call.context;
  Json helpers = Json::array();
  for (User* user : context.store.users()) {
    if (user->id == call.user().id) continue;
    auto point = presencePoint(user->presence, context.store.now());
    if (!point || distanceM(centre, *point) > radius) continue;
    helpers.push_back(Json{{"lat", point->lat}, {"lon", point->lon}, {"kind", "helper"}});
  }
  Json requests = Json::array();
  for (Request* request : context.store.requests()) {
    if (request->state != RequestState::OPEN || distanceM(centre, request->point) > radius) continue;
    Json item{{"id", request->id}, {"lat", request->point.lat}, {"lon", request->point.lon}};
    if (request->card.failureCode) item["failureCode"] = *request->card.failureCode;
    if (request->card.urgency) item["urgency"] = wire(*request->card.urgency);
    if (request->card.title) item["title"] = *request->card.title;
    requests.push_back(item);
  }
  auto helpersCount = static_cast<std::int32_t>(helpers.size());
  auto waitingCount = static_cast<std::int32_t>(requests.size());
  call.send(Json{{"helpers", helpers}, {"helpersCount", helpersCount}, {"requests", requests},
                 {"waitingCount", waitingCount}});
}

void pros(Call& call) {
  Point centre = queryPoint(call);
  auto failureCode = call.query("failureCode");
  std::vector<const Pro*> found;
  for (const Pro& pro : call.context.store.pros()) {
    bool serves = !failureCode ||
                  std::find(pro.services.begin(), pro.services.end(), *failureCode) != pro.services.end();
    if (serves) found.push_back(&pro);
  }
  std::sort(found.begin(), found.end(), [&centre](const Pro* a, const Pro* b) {
    return distanceM(centre, a->point) < distanceM(centre, b->point);
  });
  Json list = Json::array();
  for (const Pro* pro : found) list.push_back(call.context.views.pro(*pro, centre));
  call.send(list);
}

void rewardSuggestion(Call& call) {
  queryPoint(call);
  auto hint = call.context.reference.reward(call.query("failureCode"));
  Json suggestion = Json::object();
  if (hint) {
    suggestion["typicalRub"] = hint->typicalRub;
    if (hint->hint) suggestion["hint"] = *hint->hint;
  }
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
