/*
 * Matches requests with helpers from both directions: sendWave starts from a request and looks for
 * users, offerOpenRequests starts from a user and looks for requests. Both measure from
 * presencePoint to the request's point and record a match in the request's recipients, which keeps
 * a user from being offered the same request twice. The wave number stored in the request selects
 * the radius, and advanceWave raises it without sending anything, so a caller has to run sendWave
 * afterwards to reach the wider circle.
 */
#include "standin/Dispatch.h"

#include <algorithm>
#include <cmath>

namespace velmora::standin {
namespace {

// Roads are longer than the straight line between two points.
constexpr double kRoadWinding = 1.3;

}  // namespace

std::optional<Point> presencePoint(const Presence& presence, TimePoint now) {
    switch (presence.mode) {
        case PresenceMode::OFF:
            return std::nullopt;
        case PresenceMode::HOME:
            return presence.home;
        case PresenceMode::HERE:
            // The moment of expiry already counts as expired, and a point without an expiry time
            // stays valid until the mode changes.
            if (presence.expiresAt && *presence.expiresAt <= now)
                return std::nullopt;
            return presence.point;
        case PresenceMode::STREAM:
            return presence.point;
    }
    return std::nullopt;
}

Dispatch::Dispatch(const ReferenceBase& reference) : reference_(reference) {}

const geo::WaveSpec* Dispatch::wave(const Request& request) const {
    const auto& waves = reference_.city().waves;
    // Waves are numbered from 1 while the list starts at 0: with three waves, wave 1 reads element
    // 0, and waves 0 and 4 give null.
    if (request.wave < 1 || request.wave > waves.size())
        return nullptr;
    return &waves[request.wave - 1];
}

std::vector<Id> Dispatch::sendWave(Store& store, Request& request) const {
    const geo::WaveSpec* waveSpec = wave(request);
    if (!waveSpec || !model::isActive(request.state))
        return {};
    std::vector<std::pair<double, Id>> candidates;
    for (User* user : store.users()) {
        // Recipients of earlier waves are passed over here, so they take no place from the new
        // ones.
        if (user->id == request.ownerId || request.recipients.contains(user->id))
            continue;
        auto point = presencePoint(user->presence, store.now());
        if (!point)
            continue;
        double distance = distanceM(*point, request.point);
        if (distance <= waveSpec->radiusM)
            candidates.emplace_back(distance, user->id);
    }
    // Pairs sort by distance and then by id, so helpers at equal distances come in a fixed order.
    std::sort(candidates.begin(), candidates.end());
    // A negative limit becomes 0 before the cast; otherwise it would turn into a huge unsigned
    // number and lift the limit.
    const auto room = static_cast<std::size_t>(std::max(0, waveSpec->maxRecipients));
    std::vector<Id> added;
    for (const auto& [distance, userId] : candidates) {
        if (added.size() >= room)
            break;
        // Keeps the number of the wave that reached the helper, not just the fact that one did.
        request.recipients[userId] = request.wave;
        added.push_back(userId);
    }
    return added;
}

bool Dispatch::advanceWave(Request& request) const {
    if (request.wave >= reference_.city().waves.size())
        return false;
    ++request.wave;
    return true;
}

std::vector<Request*> Dispatch::offerOpenRequests(Store& store, const User& helper) const {
    std::vector<Request*> offered;
    auto point = presencePoint(helper.presence, store.now());
    if (!point)
        return offered;
    for (Request* request : store.requests()) {
        const geo::WaveSpec* waveSpec = wave(*request);
        // Narrower than sendWave, which accepts any active state: a request that already has a
        // chosen helper is not offered here. The wave's recipient limit plays no part either.
        if (request->state != RequestState::OPEN || !waveSpec || request->ownerId == helper.id ||
            request->recipients.contains(helper.id)) {
            continue;
        }
        if (distanceM(*point, request->point) <= waveSpec->radiusM) {
            request->recipients[helper.id] = request->wave;
            offered.push_back(request);
        }
    }
    return offered;
}

RoadEstimate Dispatch::estimate(Point from, Point to) const {
    double road = distanceM(from, to) * kRoadWinding;
    double metresPerSecond = reference_.city().speedKmh * 1000.0 / 3600.0;
    // With 1000 m in a straight line, 36 km/h and a factor of 1, the road is 1300 m, the speed 10
    // m/s and the time 130 s. A speed of zero gives a time of 0 instead of a division by zero.
    double eta = metresPerSecond > 0 ? road / metresPerSecond * reference_.waveParams().etaFactor : 0;
    return {static_cast<std::int32_t>(std::lround(road)), static_cast<std::int32_t>(std::lround(eta))};
}

}  // namespace velmora::standin
