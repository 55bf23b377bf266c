#include <gtest/gtest.h>

#include "standin/EventStream.h"
#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// The stand-in's lost connection on demand: only where the run allows it and for a caller with the
// secret; a cut ends every open stream, keeps new ones out and loses what happened meanwhile, so a
// client can only catch up by asking again.
namespace velmora::standin::testing {
namespace {

StandinProcess::Settings withControls() { return {.flags = {"--test-controls", "on"}}; }

class EventControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.signIn("driver", standin.secret());
        helper.signIn("helper1", standin.secret());
    }

    Answer control(const std::string& what, const std::string& secret) {
        return anonymous.send("POST", "/standin/events/" + what, Json{{"secret", secret}});
    }

    // A request of the driver's, open for responses.
    std::int64_t published() {
        Json draft = driver.expect(
            200, driver.send("POST", "/api/requests/draft",
                             Json{{"description", "Сел аккумулятор"}, {"lat", 55.7522}, {"lon", 37.6156}}));
        const std::int64_t id = draft.at("id").get<std::int64_t>();
        driver.expect(200, driver.send("POST", "/api/requests/" + std::to_string(id) + "/publish", Json::object()));
        return id;
    }

    StandinProcess standin{withControls()};
    ServiceClient driver{standin.baseUrl()};
    ServiceClient helper{standin.baseUrl()};
    ServiceClient anonymous{standin.baseUrl()};
};

TEST_F(EventControlTest, ACutDropsEveryStreamAndKeepsNewOnesOutUntilTheResume) {
    const std::int64_t id = published();
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    EventStream helperEvents(standin.baseUrl(), *helper.token());
    ASSERT_EQ(driverEvents.status(), 200);

    EXPECT_EQ(control("cut", standin.secret()).status, 204);
    EXPECT_TRUE(driverEvents.waitForEnd());
    EXPECT_TRUE(helperEvents.waitForEnd());
    EventStream refused(standin.baseUrl(), *driver.token());
    EXPECT_EQ(refused.status(), 503);

    // The response made while cut off reaches the driver by asking, not by the next stream.
    helper.expect(200, helper.send("POST", "/api/requests/" + std::to_string(id) + "/responses", Json::object()));
    EXPECT_EQ(control("resume", standin.secret()).status, 204);
    EventStream back(standin.baseUrl(), *driver.token());
    EXPECT_EQ(back.status(), 200);
    EXPECT_EQ(driver.expect(200, driver.get("/api/requests/" + std::to_string(id))).at("responses").size(), 1U);

    // Streams after the resume hear what happens from then on, and only that: events come in order, so
    // nothing lost is still on its way once the later one is in.
    driver.expect(200,
                  driver.send("POST", "/api/requests/" + std::to_string(id) + "/cancel", Json{{"reason", "self"}}));
    EXPECT_TRUE(back.waitFor("request.updated", id));
    EXPECT_FALSE(back.waitFor([](const Json& event) { return event.value("type", "") == "response.new"; },
                              std::chrono::milliseconds(0)));
}

TEST_F(EventControlTest, AWrongSecretChangesNothing) {
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    struct Case {
        std::string what;
        std::string secret;
    };
    for (const Case& refused : {Case{"cut", "guess"}, Case{"cut", ""}, Case{"resume", "guess"}}) {
        SCOPED_TRACE(refused.what + " with \"" + refused.secret + "\"");
        EXPECT_EQ(control(refused.what, refused.secret).status, 401);
    }
    EXPECT_EQ(anonymous.send("POST", "/standin/events/cut", std::string("{}")).status, 400);
    EXPECT_TRUE(driverEvents.waitForComment()) << "the stream is still open";
    EventStream another(standin.baseUrl(), *driver.token());
    EXPECT_EQ(another.status(), 200);
}

TEST(EventControlOff, AStandInStartedWithoutTheControlsHasNoSuchPaths) {
    StandinProcess standin;
    ServiceClient client(standin.baseUrl());
    for (const char* what : {"cut", "resume"}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(
            client.send("POST", std::string("/standin/events/") + what, Json{{"secret", standin.secret()}}).status,
            404);
    }
}

}  // namespace
}  // namespace velmora::standin::testing
