#pragma once

#include <optional>

#include "async/TaskScope.h"
#include "model/Enumerations.h"
#include "model/LatLon.h"

namespace velmora::api {
class VelmoraApi;
}

namespace velmora::ui::screens {

// Posts the helper's last known position to the request's track while the helper's view shows it:
// once for each new (chosen helper, state, position), and only while the viewer is the request's
// chosen helper and the request is active, so a helper who was not chosen, or whose trip ended,
// never leaves points on a driver's map. A new key cancels a post still in flight. Failures are
// dropped: the next position tries again.
class TrackPoster {
public:
    struct Key {
        bool chosenHelper = false;
        model::RequestState state = model::RequestState::DRAFT;
        std::optional<model::LatLon> position;

        bool operator==(const Key&) const = default;
    };

    TrackPoster(api::VelmoraApi& api, qint64 requestId);

    void update(Key key);

private:
    api::VelmoraApi& api_;
    qint64 requestId_;
    std::optional<Key> key_;
    async::Job post_;
    async::TaskScope scope_;  // last: a post in flight unwinds while the rest is alive
};

}  // namespace velmora::ui::screens
