#include <gtest/gtest.h>

#include "standin/EventStream.h"
#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// What a test makes the stand-in do on demand: only where the run allows it and for a caller with the
// secret. A cut ends every open stream, keeps new ones out and loses what happened meanwhile, so a client
// can only catch up by asking again; the end of the searches closes each open request as its lifetime
// running out would, and leaves the others be.
namespace velmora::standin::testing {
namespace {

// A second driver beside the demo's, for a request of another state at the same time.
StandinProcess::Settings withControls() { return {.flags = {"--test-controls", "on", "--load-users", "1"}}; }

std::string requestPath(std::int64_t id, const std::string& rest = {}) {
    return "/api/requests/" + std::to_string(id) + rest;
}

class TestControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.signIn("driver", standin.secret());
        helper.signIn("helper1", standin.secret());
    }

    // `what` under /standin/.
    Answer control(const std::string& what, const std::string& secret) {
        return anonymous.send("POST", "/standin/" + what, Json{{"secret", secret}});
    }

    // A request of the owner's, open for responses.
    static std::int64_t published(ServiceClient& owner) {
        Json draft =
            owner.expect(200, owner.send("POST", "/api/requests/draft",
                                         Json{{"description", "Сел аккумулятор"}, {"lat", 55.7522}, {"lon", 37.6156}}));
        const std::int64_t id = draft.at("id").get<std::int64_t>();
        owner.expect(200, owner.send("POST", requestPath(id, "/publish"), Json::object()));
        return id;
    }

    std::string stateOf(std::int64_t id) {
        return driver.expect(200, driver.get(requestPath(id))).at("state").get<std::string>();
    }

    StandinProcess standin{withControls()};
    ServiceClient driver{standin.baseUrl()};
    ServiceClient helper{standin.baseUrl()};
    ServiceClient anonymous{standin.baseUrl()};
};

TEST_F(TestControlsTest, ACutDropsEveryStreamAndKeepsNewOnesOutUntilTheResume) {
    const std::int64_t id = published(driver);
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    EventStream helperEvents(standin.baseUrl(), *helper.token());
    ASSERT_EQ(driverEvents.status(), 200);

    EXPECT_EQ(control("events/cut", standin.secret()).status, 204);
    EXPECT_TRUE(driverEvents.waitForEnd());
    EXPECT_TRUE(helperEvents.waitForEnd());
    EventStream refused(standin.baseUrl(), *driver.token());
    EXPECT_EQ(refused.status(), 503);

    // The response made while cut off reaches the driver by asking, not by the next stream.
    helper.expect(200, helper.send("POST", requestPath(id, "/responses"), Json::object()));
    EXPECT_EQ(control("events/resume", standin.secret()).status, 204);
    EventStream back(standin.baseUrl(), *driver.token());
    EXPECT_EQ(back.status(), 200);
    EXPECT_EQ(driver.expect(200, driver.get(requestPath(id))).at("responses").size(), 1U);

    // Streams after the resume hear what happens from then on, and only that: events come in order, so
    // nothing lost is still on its way once the later one is in.
    driver.expect(200, driver.send("POST", requestPath(id, "/cancel"), Json{{"reason", "self"}}));
    EXPECT_TRUE(back.waitFor("request.updated", id));
    EXPECT_FALSE(back.waitFor([](const Json& event) { return event.value("type", "") == "response.new"; },
                              std::chrono::milliseconds(0)));
}

TEST_F(TestControlsTest, EndingTheSearchesExpiresTheOpenRequestsAndTellsEveryoneTheyConcern) {
    ServiceClient otherDriver{standin.baseUrl()};
    ServiceClient chosenHelper{standin.baseUrl()};
    otherDriver.signIn("load-driver-1", standin.secret());
    chosenHelper.signIn("helper2", standin.secret());
    const std::int64_t open = published(driver);
    helper.expect(200, helper.send("POST", requestPath(open, "/responses"), Json::object()));
    const std::int64_t chosen = published(otherDriver);
    chosenHelper.expect(200, chosenHelper.send("POST", requestPath(chosen, "/responses"), Json::object()));
    const Json responded = otherDriver.expect(200, otherDriver.get(requestPath(chosen)));
    otherDriver.expect(200, otherDriver.send("POST", requestPath(chosen, "/choose"),
                                             Json{{"responseId", responded.at("responses")[0].at("id")}}));
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    EventStream helperEvents(standin.baseUrl(), *helper.token());

    EXPECT_EQ(control("searches/end", standin.secret()).status, 204);
    const Json ended = driver.expect(200, driver.get(requestPath(open)));
    EXPECT_EQ(ended.value("state", ""), "expired");
    EXPECT_EQ(ended.value("outcome", ""), "expired");
    EXPECT_EQ(otherDriver.expect(200, otherDriver.get(requestPath(chosen))).value("state", ""), "chosen");
    for (EventStream* events : {&driverEvents, &helperEvents})
        EXPECT_TRUE(events->waitFor([open](const Json& event) {
            return event.value("type", "") == "request.updated" && event.value("requestId", std::int64_t{0}) == open &&
                   event.value("state", "") == "expired";
        }));
}

TEST_F(TestControlsTest, AWrongSecretChangesNothing) {
    const std::int64_t id = published(driver);
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    struct Case {
        std::string what;
        std::string secret;
    };
    for (const Case& refused : {Case{"events/cut", "guess"}, Case{"events/cut", ""}, Case{"events/resume", "guess"},
                                Case{"searches/end", "guess"}}) {
        SCOPED_TRACE(refused.what + " with \"" + refused.secret + "\"");
        EXPECT_EQ(control(refused.what, refused.secret).status, 401);
    }
    EXPECT_EQ(anonymous.send("POST", "/standin/events/cut", std::string("{}")).status, 400);
    EXPECT_TRUE(driverEvents.waitForComment()) << "the stream is still open";
    EventStream another(standin.baseUrl(), *driver.token());
    EXPECT_EQ(another.status(), 200);
    EXPECT_EQ(stateOf(id), "open");
}

TEST(TestControlsOff, AStandInStartedWithoutTheControlsHasNoSuchPaths) {
    StandinProcess standin;
    ServiceClient client(standin.baseUrl());
    for (const char* what : {"events/cut", "events/resume", "searches/end"}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(client.send("POST", std::string("/standin/") + what, Json{{"secret", standin.secret()}}).status, 404);
    }
}

}  // namespace
}  // namespace velmora::standin::testing
