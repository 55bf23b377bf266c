#pragma once

#include <optional>
#include <vector>

#include "standin/ReferenceBase.h"
#include "standin/Store.h"

namespace velmora::standin {

struct RoadEstimate {
    std::int32_t distanceM = 0;
    std::int32_t etaS = 0;
};

// Where a user can be reached as a helper now: the home point, the temporary point until it expires, or the
// last streamed position; none while presence is off.
std::optional<Point> presencePoint(const Presence& presence, TimePoint now);

// Decides who is offered a published request: helpers whose presence lies within the radius of the request's
// current wave (straight-line distance), nearest first, up to the wave's number of recipients.
class Dispatch {
public:
    explicit Dispatch(const ReferenceBase& reference);

    // Adds the helpers of the request's current wave who have not had it yet and returns them.
    std::vector<Id> sendWave(Store& store, Request& request) const;
    // Moves the request to its next wave when there is one.
    bool advanceWave(Request& request) const;
    // Offers the user every open request whose current wave reaches the user's presence point; returns them.
    std::vector<Request*> offerOpenRequests(Store& store, const User& helper) const;

    RoadEstimate estimate(Point from, Point to) const;

private:
    const geo::WaveSpec* wave(const Request& request) const;

    const ReferenceBase& reference_;
};

}  // namespace velmora::standin
