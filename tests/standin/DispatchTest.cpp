/*
 * Checks which helpers get a request and when. Helpers and requests go into a real store whose
 * clock is the fixture's own `now`, so time stands still during a test. The tests place helpers at
 * chosen distances from one centre, call sendWave and compare the ids it returns.
 */
#include <gtest/gtest.h>

#include "standin/Dispatch.h"

namespace velmora::standin {
namespace {

class DispatchTest : public ::testing::Test {
protected:
    TimePoint now = std::chrono::system_clock::now();
    // The store's clock reads `now` through `this`, so `now` has to be declared before the store.
    Store store{1, [this] { return now; }};
    ReferenceBase reference;
    Dispatch dispatch{reference};
    const Point centre{55.7522, 37.6156};

    Id helperAt(PresenceMode mode, Point point) {
        User user;
        user.presence.mode = mode;
        // Home mode keeps its point in a field of its own; the other modes share `point`.
        if (mode == PresenceMode::HOME)
            user.presence.home = point;
        else
            user.presence.point = point;
        return store.addUser(std::move(user)).id;
    }

    Request& openRequest() {
        Request request;
        request.ownerId = store.addUser(User{}).id;
        request.state = RequestState::OPEN;
        request.wave = 1;
        request.point = centre;
        return store.addRequest(std::move(request));
    }
};

TEST_F(DispatchTest, WaveReachesHelpersWithinItsRadiusNearestFirst) {
    const double firstRadius = reference.city().waves.at(0).radiusM;
    const double degree = 111000;  // metres per degree of latitude
    // The far helper is added before the near one, so the order of adding cannot pass for nearest
    // first. With a radius of 1000 m, 0.9 of it is about 0.0081 degrees.
    Id far = helperAt(PresenceMode::STREAM, {centre.lat + 0.9 * firstRadius / degree, centre.lon});
    Id near = helperAt(PresenceMode::HOME, {centre.lat + 0.1 * firstRadius / degree, centre.lon});
    Id outside = helperAt(PresenceMode::STREAM, {centre.lat + 1.2 * firstRadius / degree, centre.lon});
    Id off = helperAt(PresenceMode::OFF, centre);
    Request& request = openRequest();

    EXPECT_EQ(dispatch.sendWave(store, request), (std::vector<Id>{near, far}));
    EXPECT_TRUE(dispatch.sendWave(store, request).empty()) << "a helper gets a request once";
    ASSERT_TRUE(dispatch.advanceWave(request));
    EXPECT_EQ(dispatch.sendWave(store, request), (std::vector<Id>{outside}));
    EXPECT_FALSE(request.recipients.contains(off));
}

TEST_F(DispatchTest, TemporaryPointCountsOnlyUntilItExpires) {
    User here;
    here.presence = {PresenceMode::HERE, centre, now + std::chrono::minutes(5), std::nullopt, std::nullopt};
    EXPECT_TRUE(presencePoint(here.presence, now).has_value());
    // The expiry instant itself already counts as expired.
    EXPECT_FALSE(presencePoint(here.presence, now + std::chrono::minutes(5)).has_value());
}

TEST_F(DispatchTest, DraftsAndClosedRequestsAreNotDispatched) {
    helperAt(PresenceMode::STREAM, centre);
    // The helper stands at the centre, so only the state can keep the wave empty.
    for (RequestState state : {RequestState::DRAFT, RequestState::DONE, RequestState::CANCELLED}) {
        Request& request = openRequest();
        request.state = state;
        EXPECT_TRUE(dispatch.sendWave(store, request).empty()) << model::wireName(state);
    }
}

}  // namespace
}  // namespace velmora::standin
