#include "standin/Views.h"

#include <chrono>

namespace velmora::standin {
namespace {

template <typename T>
void put(Json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

void putTime(Json& object, const char* key, const std::optional<TimePoint>& value) {
  if (value) object[key] = isoTimestamp(*value);
}

template <typename E>
void putWire(Json& object, const char* key, const std::optional<E>& value) {
  if (value) object[key] = wire(*value);
}

Json point(Point p) { return Json{{"lat", p.lat}, {"lon", p.lon}}; }

}  // namespace

const Json* currentVehicle(const User& user) {
  for (const Json& vehicle : user.vehicles) {
    if (vehicle.value("current", false)) return &vehicle;
  }
  return nullptr;
}

const Response* chosenResponse(const Request& request) {
  if (!request.chosenId) return nullptr;
  for (const Response& response : request.responses) {
    if (response.id == *request.chosenId) return &response;
  }
  return nullptr;
}

const Response* responseOf(const Request& request, Id helperId) {
  for (const Response& response : request.responses) {
    if (response.helperId == helperId) return &response;
  }
  return nullptr;
}

bool isChosenHelper(const Request& request, Id userId) {
  const Response* chosen = chosenResponse(request);
  return chosen && chosen->helperId == userId;
}

std::optional<TimePoint> chatClosesAt(const Request& request) {
  if (!request.closedAt) return std::nullopt;
  return *request.closedAt + std::chrono::hours(24);
}

std::optional<TimePoint> extendAvailableAt(const Request& request, const ReferenceBase& reference) {
  if (!request.expiresAt) return std::nullopt;
  return *request.expiresAt - std::chrono::minutes(reference.remindBeforeMin());
}

std::optional<TimePoint> prosAvailableAt(const Request& request, const ReferenceBase& reference) {
  if (!request.publishedAt) return std::nullopt;
  return *request.publishedAt + std::chrono::minutes(reference.prosManualMin());
}

Views::Views(Store& store, const ReferenceBase& reference, const Dispatch& dispatch)
    : store_(store), reference_(reference), dispatch_(dispatch) {}

std::optional<Point> Views::positionOf(const User& user) const {
  return presencePoint(user.presence, store_.now());
}

Json Views::stats(const User& user) const {
  std::int32_t helped = 0;
  std::int32_t reviews = 0;
  double total = 0;
  for (Request* request : store_.requests()) {
    if (request->state == RequestState::DONE && request->outcome == Outcome::HELPED &&
        isChosenHelper(*request, user.id)) {
      ++helped;
    }
    for (const Review& review : request->reviews) {
      if (review.subjectId != user.id) continue;
      ++reviews;
      total += review.score;
    }
  }
  Json stats{{"helpedCount", helped}};
  if (reviews > 0) stats["rating"] = total / reviews;
  stats["reviewsCount"] = reviews;
  return stats;
}

Json Views::presence(const Presence& presence) const {
  Json object{{"mode", wire(presence.mode)}};
  if (presence.point) {
    object["lat"] = presence.point->lat;
    object["lon"] = presence.point->lon;
  }
  putTime(object, "expiresAt", presence.expiresAt);
  put(object, "intervalSec", presence.intervalSec);
  if (presence.home) object["home"] = point(*presence.home);
  return object;
}

Json Views::me(const User& user) const {
  Json me{{"id", user.id}, {"displayName", user.displayName}};
  put(me, "phone", user.phone);
  const Json* vehicle = currentVehicle(user);
  if (vehicle) me["vehicle"] = *vehicle;
  me["vehicles"] = Json::array();
  for (const Json& each : user.vehicles) me["vehicles"].push_back(each);
  me["equipment"] = vehicle ? vehicle->value("equipment", Json::array()) : Json::array();
  put(me, "avatarUrl", user.avatarUrl);
  me["readiness"] = user.readiness;
  me["presence"] = presence(user.presence);
  me["links"] = Json{{"hasTelegram", user.telegram.has_value()},
                     {"tgReachable", user.tgReachable},
                     {"hasVk", user.vk.has_value()},
                     {"vkReachable", false}};
  me["stats"] = stats(user);
  me["isTest"] = true;
  me["consentGiven"] = user.consentGiven;
  put(me, "proName", user.proName);
  put(me, "proApplicationStatus", user.proApplicationStatus);
  me["isAdmin"] = false;
  return me;
}

Json Views::card(const AiCard& card) const {
  Json object;
  put(object, "failureCode", card.failureCode);
  putWire(object, "confidence", card.confidence);
  object["equipmentNeeded"] = card.equipmentNeeded;
  object["equipmentAlt"] = card.equipmentAlt;
  putWire(object, "urgency", card.urgency);
  put(object, "urgencyReason", card.urgencyReason);
  object["questions"] = card.questions;
  object["actionsNow"] = card.actionsNow;
  object["moderation"] = wire(card.moderation);
  put(object, "title", card.title);
  object["aiLevel"] = card.aiLevel;
  return object;
}

Json Views::helper(const User& user) const {
  Json helper{{"id", user.id}, {"displayName", user.displayName}};
  if (const Json* vehicle = currentVehicle(user)) helper["vehicle"] = *vehicle;
  Json stats = this->stats(user);
  if (stats.contains("rating")) helper["rating"] = stats["rating"];
  helper["helpedCount"] = stats["helpedCount"];
  helper["unverified"] = false;
  put(helper, "avatarUrl", user.avatarUrl);
  helper["isPro"] = user.proName.has_value();
  return helper;
}

Json Views::response(const Request& request, const Response& response) const {
  Json object{{"id", response.id}, {"requestId", request.id}};
  const User* helper = store_.user(response.helperId);
  object["helper"] = helper ? this->helper(*helper) : Json{{"id", response.helperId}, {"displayName", "—"}};
  put(object, "comment", response.comment);
  if (auto from = helper ? positionOf(*helper) : std::nullopt) {
    RoadEstimate road = dispatch_.estimate(*from, request.point);
    object["roadDistanceM"] = road.distanceM;
    object["etaS"] = road.etaS;
  }
  object["status"] = wire(response.status);
  object["createdAt"] = isoTimestamp(response.createdAt);
  return object;
}

Json Views::contact(const User& other, const std::optional<std::string>& plate) const {
  Json contact{{"displayName", other.displayName}};
  put(contact, "phone", other.phone);
  put(contact, "telegram", other.telegram);
  put(contact, "vk", other.vk);
  put(contact, "plate", plate);
  return contact;
}

std::optional<Json> Views::contactFor(const Request& request, const User& viewer) const {
  const Response* chosen = chosenResponse(request);
  if (!chosen) return std::nullopt;
  if (viewer.id == request.ownerId) {
    const User* helper = store_.user(chosen->helperId);
    if (!helper) return std::nullopt;
    const Json* vehicle = currentVehicle(*helper);
    return contact(*helper, vehicle ? std::optional(vehicle->value("plate", "")) : std::nullopt);
  }
  if (chosen->helperId != viewer.id) return std::nullopt;
  const User* owner = store_.user(request.ownerId);
  if (!owner) return std::nullopt;
  return contact(*owner, request.vehicle.value("plate", ""));
}

Json Views::request(const Request& request, const User& viewer) const {
  const bool mine = viewer.id == request.ownerId;
  const User* owner = store_.user(request.ownerId);
  Json object{{"id", request.id}, {"state", wire(request.state)}, {"wave", request.wave}, {"terrain", "city"}};
  object["point"] = point(request.point);
  object["pointIsExact"] = request.pointIsExact;
  object["description"] = request.description;
  object["aiCard"] = card(request.card);
  object["vehicle"] = request.vehicle;
  object["requesterName"] = owner ? owner->displayName : "—";
  if (owner) put(object, "requesterAvatarUrl", owner->avatarUrl);
  put(object, "rewardRub", request.rewardRub);
  if (mine) put(object, "meetCode", request.meetCode);
  object["responses"] = Json::array();
  if (mine) {
    for (const Response& each : request.responses) object["responses"].push_back(response(request, each));
  }
  const Response* chosen = chosenResponse(request);
  if (chosen && (mine || chosen->helperId == viewer.id)) object["chosen"] = response(request, *chosen);
  if (auto contact = contactFor(request, viewer)) object["contact"] = *contact;
  if (const Response* own = responseOf(request, viewer.id)) object["myResponse"] = response(request, *own);
  object["pros"] = Json::array();
  if (request.prosCalled) {
    for (const Pro& each : store_.pros()) object["pros"].push_back(pro(each, request.point));
  }
  object["photos"] = Json::array();
  for (const Photo& each : request.photos) object["photos"].push_back(photo(each));
  putWire(object, "outcome", request.outcome);
  put(object, "cancelReason", request.cancelReason);
  object["unverified"] = request.unverified;
  if (!mine) {
    if (auto from = positionOf(viewer)) {
      RoadEstimate road = dispatch_.estimate(*from, request.point);
      object["roadDistanceM"] = road.distanceM;
      object["etaS"] = road.etaS;
    }
  }
  object["createdAt"] = isoTimestamp(request.createdAt);
  putTime(object, "publishedAt", request.publishedAt);
  putTime(object, "closedAt", request.closedAt);
  object["completedByMe"] = request.completions.contains(viewer.id);
  bool reviewed = false;
  for (const Review& review : request.reviews) reviewed = reviewed || review.authorId == viewer.id;
  object["myReviewGiven"] = reviewed;
  object["isMine"] = mine;
  object["isChosenHelper"] = isChosenHelper(request, viewer.id);
  if (request.state == RequestState::OPEN) {
    putTime(object, "expiresAt", request.expiresAt);
    putTime(object, "extendAvailableAt", extendAvailableAt(request, reference_));
    putTime(object, "prosAvailableAt", prosAvailableAt(request, reference_));
  }
  object["prosCalled"] = request.prosCalled;
  object["chatAvailable"] = request.chosenId.has_value();
  putTime(object, "chatClosesAt", chatClosesAt(request));
  return object;
}

Json Views::inbox(const User& viewer) const {
  Json items = Json::array();
  for (Request* request : store_.requests()) {
    if (!isActive(request->state) || request->ownerId == viewer.id) continue;
    auto offered = request->recipients.find(viewer.id);
    const Response* own = responseOf(*request, viewer.id);
    if (offered == request->recipients.end() && !own) continue;
    items.push_back(Json{{"request", this->request(*request, viewer)},
                         {"wave", offered == request->recipients.end() ? request->wave : offered->second}});
  }
  return items;
}

Json Views::history(const User& viewer) const {
  Json items = Json::array();
  for (Request* request : store_.requests()) {
    if (request->state == RequestState::DRAFT) continue;
    if (request->ownerId == viewer.id) {
      items.push_back(Json{{"request", this->request(*request, viewer)}, {"role", "requester"}});
    } else if (responseOf(*request, viewer.id)) {
      items.push_back(Json{{"request", this->request(*request, viewer)}, {"role", "helper"}});
    }
  }
  return items;
}

Json Views::chat(const User& user) const {
  Json lines = Json::array();
  for (const ChatLine& line : user.chat) {
    Json actions = Json::array();
    for (const ChatAction& action : line.actions) {
      Json object{{"kind", action.kind}, {"label", action.label}};
      put(object, "failureCode", action.failureCode);
      actions.push_back(object);
    }
    lines.push_back(Json{{"id", line.id},
                         {"role", line.role},
                         {"content", line.content},
                         {"at", isoTimestamp(line.at)},
                         {"actions", actions}});
  }
  return lines;
}

Json Views::aiDialog(const Request& request) const {
  Json lines = Json::array();
  for (const AiLine& line : request.dialog) {
    lines.push_back(Json{{"role", line.role}, {"content", line.content}, {"at", isoTimestamp(line.at)}});
  }
  return lines;
}

Json Views::messages(const Request& request, const User& viewer) const {
  Json list = Json::array();
  for (const Message& message : request.messages) {
    list.push_back(Json{{"id", message.id},
                        {"mine", message.authorId == viewer.id},
                        {"kind", message.kind},
                        {"text", message.text},
                        {"at", isoTimestamp(message.at)}});
  }
  return list;
}

Json Views::track(const Request& request) const {
  Json list = Json::array();
  for (const TrackPoint& each : request.track) {
    list.push_back(Json{{"lat", each.point.lat}, {"lon", each.point.lon}, {"at", isoTimestamp(each.at)}});
  }
  return list;
}

Json Views::photo(const Photo& photo) const {
  return Json{{"id", photo.id}, {"kind", wire(photo.kind)}, {"url", photo.url}};
}

Json Views::pro(const Pro& pro, std::optional<Point> from) const {
  Json object{{"id", pro.id}, {"name", pro.name}, {"kind", pro.kind}, {"phone", pro.phone}};
  if (from) object["distanceM"] = dispatch_.estimate(*from, pro.point).distanceM;
  put(object, "note", pro.note);
  object["services"] = pro.services;
  object["lat"] = pro.point.lat;
  object["lon"] = pro.point.lon;
  object["connected"] = pro.connected;
  return object;
}

}  // namespace velmora::standin
