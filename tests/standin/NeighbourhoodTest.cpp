#include <gtest/gtest.h>

#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// The demo's neighbourhood as the home map sees it right after the stand-in starts.
namespace velmora::standin::testing {
namespace {

TEST(NeighbourhoodTest, HomeMapAroundTheCentreShowsHelpersWaitingDriversAndPlaces) {
    StandinProcess standin;
    ServiceClient driver(standin.baseUrl());
    driver.signIn("driver", standin.secret());

    const Json nearby = driver.expect(200, driver.get("/api/map/nearby?lat=55.7522&lon=37.6156&radiusM=5000"));
    // Both demo helpers and the neighbour at home; the signed-in driver is not among them.
    EXPECT_EQ(nearby.at("helpersCount"), 3);
    EXPECT_EQ(nearby.at("helpers").size(), 3U);
    EXPECT_EQ(nearby.at("waitingCount"), 2);
    for (const Json& request : nearby.at("requests")) {
        EXPECT_TRUE(request.at("title").is_string()) << request;
        EXPECT_TRUE(request.at("failureCode").is_string()) << request;
    }

    for (const char* kind : {"fuel", "tyres", "car_repair"}) {
        const Json places = driver.expect(
            200, driver.get(std::string("/api/map/pois?lat=55.7522&lon=37.6156&radiusM=5000&kinds=") + kind));
        EXPECT_FALSE(places.empty()) << kind;
    }

    // The waiting drivers are farther out than the first wave: the demo helpers' inboxes stay empty.
    ServiceClient helper(standin.baseUrl());
    helper.signIn("helper1", standin.secret());
    helper.expect(200,
                  helper.send("PUT", "/api/me/presence", Json{{"mode", "here"}, {"lat", 55.7522}, {"lon", 37.6156}}));
    EXPECT_TRUE(helper.expect(200, helper.get("/api/inbox")).empty());
}

}  // namespace
}  // namespace velmora::standin::testing
