/*
 * Builds the interface's records from stored state for one viewer, without changing that state.
 * request() is the centre: inbox() and history() walk the store and call it for the requests they
 * keep, and it calls response(), contactFor() and pro() for the parts. The free functions settle
 * who was chosen and who responded, so the rules on who sees what rest on the same tests. Users,
 * requests and pros are read in place from the store, so its mutex must be held while a record is
 * built.
 */
#include "standin/Views.h"

#include <algorithm>
#include <chrono>

namespace velmora::standin {
namespace {

model::LatLon latLon(Point p) { return {p.lat, p.lon}; }

}  // namespace

// Lets an absent time stay absent in the record. The call below passes a plain TimePoint, which
// picks the overload from Timestamp.h, not this one again.
std::optional<QString> isoTimestamp(const std::optional<TimePoint>& at) {
    if (!at)
        return std::nullopt;
    return isoTimestamp(*at);
}

// The first vehicle marked current wins, and null means none is. The pointer reaches into
// user.vehicles, so it holds just until that list changes.
const model::VehicleDto* currentVehicle(const User& user) {
    for (const model::VehicleDto& vehicle : user.vehicles) {
        if (vehicle.current)
            return &vehicle;
    }
    return nullptr;
}

// Null both when nobody was chosen and when chosenId matches no response, so callers test the
// pointer, not chosenId.
const Response* chosenResponse(const Request& request) {
    if (!request.chosenId)
        return nullptr;
    for (const Response& response : request.responses) {
        if (response.id == *request.chosenId)
            return &response;
    }
    return nullptr;
}

const Response* responseOf(const Request& request, Id helperId) {
    for (const Response& response : request.responses) {
        if (response.helperId == helperId)
            return &response;
    }
    return nullptr;
}

bool isChosenHelper(const Request& request, Id userId) {
    const Response* chosen = chosenResponse(request);
    return chosen && chosen->helperId == userId;
}

// The earlier of two ends, or none while neither is set. A request closed at 10:00 would close its
// chat at 10:00 the next day; a talkClosedAt of 15:00 on the first day brings that forward to
// 15:00.
std::optional<TimePoint> chatClosesAt(const Request& request) {
    std::optional<TimePoint> closes = request.talkClosedAt;
    if (request.closedAt) {
        const TimePoint afterClosing = *request.closedAt + std::chrono::hours(24);
        closes = closes ? std::min(*closes, afterClosing) : afterClosing;
    }
    return closes;
}

Views::Views(Store& store, const RequestTiming& timing, const Dispatch& dispatch)
    : store_(store), timing_(timing), dispatch_(dispatch) {}

// Asks for the position at the store's present time. An empty result makes callers leave distance
// and travel time out.
std::optional<Point> Views::positionOf(const User& user) const { return presencePoint(user.presence, store_.now()); }

// Counted anew from the stored requests on each call; nothing is cached. Help counts just for a
// DONE request with outcome HELPED and this user as chosen helper, while reviews count whatever
// the request's state.
model::StatsDto Views::stats(const User& user) const {
    model::StatsDto stats;
    double total = 0;
    for (Request* request : store_.requests()) {
        if (request->state == RequestState::DONE && request->outcome == Outcome::HELPED &&
            isChosenHelper(*request, user.id)) {
            ++stats.helpedCount;
        }
        for (const Review& review : request->reviews) {
            if (review.subjectId != user.id)
                continue;
            ++stats.reviewsCount;
            total += review.score;
        }
    }
    // Without reviews the division would be 0 by 0, so rating keeps its default. Scores 5 and 4
    // give 4.5.
    if (stats.reviewsCount > 0)
        stats.rating = total / stats.reviewsCount;
    return stats;
}

model::PresenceDto Views::presence(const Presence& presence) const {
    model::PresenceDto dto;
    dto.mode = presence.mode;
    if (presence.point) {
        dto.lat = presence.point->lat;
        dto.lon = presence.point->lon;
    }
    dto.expiresAt = isoTimestamp(presence.expiresAt);
    dto.intervalSec = presence.intervalSec;
    if (presence.home)
        dto.home = latLon(*presence.home);
    return dto;
}

model::Me Views::me(const User& user) const {
    model::Me me;
    me.id = user.id;
    me.displayName = user.displayName;
    me.phone = user.phone;
    if (const model::VehicleDto* vehicle = currentVehicle(user)) {
        me.vehicle = *vehicle;
        me.equipment = vehicle->equipment;
    }
    me.vehicles = user.vehicles;
    me.avatarUrl = user.avatarUrl;
    me.readiness = user.readiness;
    me.presence = presence(user.presence);
    me.links.hasTelegram = user.telegram.has_value();
    me.stats = stats(user);
    me.isTest = true;
    me.consentGiven = user.consentGiven;
    me.proApplicationStatus = user.proApplicationStatus;
    me.proName = user.proName;
    return me;
}

// Holds no phone or Telegram; those reach the other side of a request through contactFor().
model::HelperView Views::helper(const User& user) const {
    model::HelperView helper;
    helper.id = user.id;
    helper.displayName = user.displayName;
    if (const model::VehicleDto* vehicle = currentVehicle(user))
        helper.vehicle = *vehicle;
    model::StatsDto stats = this->stats(user);
    helper.rating = stats.rating;
    helper.helpedCount = stats.helpedCount;
    helper.avatarUrl = user.avatarUrl;
    return helper;
}

model::ResponseDto Views::response(const Request& request, const Response& response) const {
    model::ResponseDto dto;
    dto.id = response.id;
    dto.requestId = request.id;
    // A helper missing from the store still gives a record: the id stays, a dash stands for the
    // name, and no distance is worked out.
    const User* helper = store_.user(response.helperId);
    if (helper)
        dto.helper = this->helper(*helper);
    else
        dto.helper = {.id = response.helperId, .displayName = QStringLiteral("—")};
    dto.comment = response.comment;
    if (auto from = helper ? positionOf(*helper) : std::nullopt) {
        RoadEstimate road = dispatch_.estimate(*from, request.point);
        dto.roadDistanceM = road.distanceM;
        dto.etaS = road.etaS;
    }
    dto.status = response.status;
    dto.createdAt = isoTimestamp(response.createdAt);
    return dto;
}

model::ContactView Views::contact(const User& other, const std::optional<QString>& plate) const {
    return {.displayName = other.displayName, .phone = other.phone, .telegram = other.telegram, .plate = plate};
}

// Opens contacts once a helper is chosen, and then to two viewers. The requester gets the helper's
// contact with the plate of the helper's current vehicle; the chosen helper gets the requester's,
// with the plate saved on the request, whichever vehicle the owner has marked current since.
// Others, unchosen responders included, get nothing.
std::optional<model::ContactView> Views::contactFor(const Request& request, const User& viewer) const {
    const Response* chosen = chosenResponse(request);
    if (!chosen)
        return std::nullopt;
    if (viewer.id == request.ownerId) {
        const User* helper = store_.user(chosen->helperId);
        if (!helper)
            return std::nullopt;
        const model::VehicleDto* vehicle = currentVehicle(*helper);
        return contact(*helper, vehicle ? std::optional(vehicle->plate) : std::nullopt);
    }
    if (chosen->helperId != viewer.id)
        return std::nullopt;
    const User* owner = store_.user(request.ownerId);
    if (!owner)
        return std::nullopt;
    return contact(*owner, request.vehicle.plate);
}

model::RequestDto Views::request(const Request& request, const User& viewer) const {
    const bool mine = viewer.id == request.ownerId;
    const User* owner = store_.user(request.ownerId);
    model::RequestDto dto;
    dto.id = request.id;
    dto.state = request.state;
    dto.wave = request.wave;
    dto.terrain = model::Terrain::CITY;
    dto.point = latLon(request.point);
    dto.pointIsExact = true;
    dto.description = request.description;
    dto.aiCard = request.card;
    dto.vehicle = request.vehicle;
    dto.requesterName = owner ? owner->displayName : QStringLiteral("—");
    if (owner)
        dto.requesterAvatarUrl = owner->avatarUrl;
    dto.rewardRub = request.rewardRub;
    // The meet code and the full list of responses go to the requester; a helper finds just their
    // own, under myResponse, and under chosen too if picked.
    if (mine) {
        dto.meetCode = request.meetCode;
        for (const Response& each : request.responses)
            dto.responses.append(response(request, each));
    }
    const Response* chosen = chosenResponse(request);
    if (chosen && (mine || chosen->helperId == viewer.id))
        dto.chosen = response(request, *chosen);
    dto.contact = contactFor(request, viewer);
    if (const Response* own = responseOf(request, viewer.id))
        dto.myResponse = response(request, *own);
    if (request.prosCalled) {
        for (const Pro& each : store_.pros())
            dto.pros.append(pro(each, request.point));
    }
    dto.photos = request.photos;
    dto.outcome = request.outcome;
    dto.cancelReason = request.cancelReason;
    dto.unverified = request.unverified;
    // The requester gets no distance to their own request; for others it depends on their position
    // being known.
    if (auto from = mine ? std::nullopt : positionOf(viewer)) {
        RoadEstimate road = dispatch_.estimate(*from, request.point);
        dto.roadDistanceM = road.distanceM;
        dto.etaS = road.etaS;
    }
    dto.createdAt = isoTimestamp(request.createdAt);
    dto.publishedAt = isoTimestamp(request.publishedAt);
    dto.closedAt = isoTimestamp(request.closedAt);
    dto.completedByMe = request.completions.contains(viewer.id);
    for (const Review& review : request.reviews)
        dto.myReviewGiven = dto.myReviewGiven || review.authorId == viewer.id;
    dto.isMine = mine;
    dto.isChosenHelper = isChosenHelper(request, viewer.id);
    // These times concern an open search, so in other states they are left unset.
    if (request.state == RequestState::OPEN) {
        dto.expiresAt = isoTimestamp(request.expiresAt);
        dto.extendAvailableAt = isoTimestamp(timing_.extendAvailableAt(request));
        dto.prosAvailableAt = isoTimestamp(timing_.prosAvailableAt(request));
    }
    dto.prosCalled = request.prosCalled;
    dto.chatAvailable = request.chosenId.has_value();
    dto.chatClosesAt = isoTimestamp(chatClosesAt(request));
    return dto;
}

QList<model::InboxItem> Views::inbox(const User& viewer) const {
    QList<model::InboxItem> items;
    for (Request* request : store_.requests()) {
        if (!model::isActive(request->state) || request->ownerId == viewer.id)
            continue;
        auto offered = request->recipients.find(viewer.id);
        if (offered == request->recipients.end() && !responseOf(*request, viewer.id))
            continue;
        // Shows the wave in which the viewer was offered the request: offered in wave 1, it stays
        // 1 when the request moves on to wave 3. A viewer who responded without an offer gets the
        // request's present wave.
        items.append(
            {this->request(*request, viewer), offered == request->recipients.end() ? request->wave : offered->second});
    }
    return items;
}

// Drafts are left out. Anyone who responded counts as helper, chosen or not, and the owner is
// tested first, so a request is listed once.
QList<model::HistoryItem> Views::history(const User& viewer) const {
    QList<model::HistoryItem> items;
    for (Request* request : store_.requests()) {
        if (request->state == RequestState::DRAFT)
            continue;
        if (request->ownerId == viewer.id) {
            items.append({this->request(*request, viewer), QStringLiteral("requester")});
        } else if (responseOf(*request, viewer.id)) {
            items.append({this->request(*request, viewer), QStringLiteral("helper")});
        }
    }
    return items;
}

QList<model::RequestMessageDto> Views::messages(const Request& request, const User& viewer) const {
    QList<model::RequestMessageDto> list;
    for (const Message& message : request.messages) {
        // Values are given by position, so their order must match the fields of RequestMessageDto;
        // the second tells whether the viewer wrote the message.
        list.append({message.id, message.authorId == viewer.id, message.kind, message.text, isoTimestamp(message.at)});
    }
    return list;
}

model::ProDto Views::pro(const Pro& pro, std::optional<Point> from) const {
    model::ProDto dto;
    dto.id = pro.id;
    dto.name = pro.name;
    dto.kind = pro.kind;
    dto.phone = pro.phone;
    if (from)
        dto.distanceM = dispatch_.estimate(*from, pro.point).distanceM;
    dto.note = pro.note;
    dto.services = pro.services;
    dto.lat = pro.point.lat;
    dto.lon = pro.point.lon;
    dto.connected = pro.connected;
    return dto;
}

}  // namespace velmora::standin
