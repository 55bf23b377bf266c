/*
 * Checks which calls the service turns down and with which status: 401 without a valid sign-in,
 * 404 for what the caller cannot find, 409 for a command that does not fit the request's state,
 * 403 for a caller on the wrong side. The tests describe such calls as Refusal rows, and
 * expectRefused() sends a row and checks both the status and the JSON error body. The fixture
 * gives each test its own service process and three signed-in clients. Steps that must succeed go
 * through ServiceClient::expect(), which throws on another status, so no refusal is tried from a
 * state that was never reached.
 */
#include <gtest/gtest.h>

#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// Refusals with the error body: no session, unknown ids, commands in the wrong state or by the wrong side.
namespace velmora::standin::testing {
namespace {

struct Refusal {
    const char* method;
    std::string path;
    // Null sends no body and no Content-Type; Json::object() is not null and goes out as "{}".
    Json body;
    int status;
};

// A failed ASSERT leaves only this function, so a loop over rows goes on to the next one; the
// trace names the method and path of the row that failed.
void expectRefused(ServiceClient& client, const Refusal& refusal) {
    SCOPED_TRACE(std::string(refusal.method) + " " + refusal.path);
    Answer answer = refusal.body.is_null() ? client.send(refusal.method, refusal.path, std::string(), std::string())
                                           : client.send(refusal.method, refusal.path, refusal.body);
    EXPECT_EQ(answer.status, refusal.status) << answer.body;
    // json() yields a discarded value instead of throwing when the body is not JSON, so
    // is_object() has to hold before at() is used.
    Json error = answer.json();
    ASSERT_TRUE(error.is_object()) << answer.body;
    EXPECT_TRUE(error.at("error").is_string());
    EXPECT_TRUE(error.at("message").is_string());
    // rfind() from position 0 returns 0 only for a prefix, so a charset after the media type is
    // accepted.
    EXPECT_EQ(answer.contentType.rfind("application/json", 0), 0U);
}

class RefusalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.signIn("driver", standin->secret());
        helper.signIn("helper1", standin->secret());
        other.signIn("helper2", standin->secret());
    }

    std::int64_t draft() {
        Json created =
            driver.expect(200, driver.send("POST", "/api/requests/draft",
                                           Json{{"description", "Пробил колесо"}, {"lat", 55.75}, {"lon", 37.61}}));
        return created.at("id").get<std::int64_t>();
    }

    static std::string path(std::int64_t id, const std::string& suffix) {
        return "/api/requests/" + std::to_string(id) + suffix;
    }

    // The order of these members matters: the clients take their address from the running process,
    // and they are destroyed before it.
    StandinProcess process;
    StandinProcess* standin = &process;
    ServiceClient driver{standin->baseUrl()};
    ServiceClient helper{standin->baseUrl()};
    ServiceClient other{standin->baseUrl()};
};

TEST_F(RefusalsTest, EveryAccountPathNeedsAValidBearerToken) {
    ServiceClient anonymous(standin->baseUrl());
    ServiceClient stale(standin->baseUrl());
    stale.useToken("not-a-session");
    // Each client makes eight GETs and one POST, 18 refusals in total. One sends no Authorization
    // header, the other sends a bearer token that no sign-in issued.
    for (ServiceClient* client : {&anonymous, &stale}) {
        for (const char* target : {"/api/me", "/api/knowledge", "/api/inbox", "/api/chat", "/api/requests/active",
                                   "/api/events", "/api/me/history", "/api/map/nearby?lat=55.7&lon=37.6&radiusM=100"}) {
            expectRefused(*client, {"GET", target, nullptr, 401});
        }
        expectRefused(*client, {"POST", "/api/requests/draft", Json::object(), 401});
    }
    Json version = anonymous.expect(200, anonymous.get("/api/version"));
    EXPECT_EQ(version.at("env"), "test") << "the client offers the test sign-in only then";
}

TEST_F(RefusalsTest, TestSignInNeedsASeededLoginAndTheSecret) {
    ServiceClient client(standin->baseUrl());
    // The first two rows pair a known login with a wrong secret, the third the right secret with
    // an unknown login, so neither half is enough alone.
    const std::vector<Json> wrong = {
        Json{{"login", "driver"}, {"secret", standin->secret() + "x"}},
        Json{{"login", "driver"}, {"secret", ""}},
        Json{{"login", "stranger"}, {"secret", standin->secret()}},
    };
    for (const Json& body : wrong)
        expectRefused(client, {"POST", "/api/auth/test", body, 401});
    expectRefused(client, {"POST", "/api/auth/exchange", Json{{"code", "never-issued"}}, 401});
}

TEST_F(RefusalsTest, UnknownIdsAreNotFound) {
    const std::string missing = "/api/requests/987654321";
    // The 20-digit id is above the 64-bit maximum 9223372036854775807 and "abc" is no number, yet
    // both must end as a plain 404 like an id that is merely absent.
    for (const Refusal& refusal : std::vector<Refusal>{
             {"GET", missing, nullptr, 404},
             {"GET", missing + "/card", nullptr, 404},
             {"GET", missing + "/track", nullptr, 404},
             {"POST", missing + "/publish", Json::object(), 404},
             {"POST", missing + "/responses", Json::object(), 404},
             {"GET", "/api/requests/99999999999999999999/card", nullptr, 404},
             {"GET", "/api/requests/abc", nullptr, 404},
             {"PUT", "/api/me/vehicles/424242", Json{{"make", "A"}, {"model", "B"}, {"color", "C"}, {"plate", "D"}},
              404},
             {"DELETE", "/api/me/vehicles/424242", nullptr, 404},
             {"GET", "/api/no/such/path", nullptr, 404},
         }) {
        expectRefused(helper, refusal);
    }
    // Another user's draft is not shown to anyone else.
    expectRefused(helper, {"GET", path(draft(), "/card"), nullptr, 404});
}

TEST_F(RefusalsTest, CommandsInTheWrongStateAreConflicts) {
    // The driver owns this draft and sends the commands itself, so the state is the only reason
    // left for a 409.
    std::int64_t id = draft();
    for (const Refusal& refusal : std::vector<Refusal>{
             {"POST", path(id, "/choose"), Json{{"responseId", 1}}, 409},
             {"POST", path(id, "/unchoose"), nullptr, 409},
             {"POST", path(id, "/extend"), nullptr, 409},
             {"POST", path(id, "/pros"), nullptr, 409},
             {"POST", path(id, "/solved-remotely"), nullptr, 409},
             {"POST", path(id, "/complete"), Json{{"result", "helped"}}, 409},
             {"POST", path(id, "/reviews"), Json{{"score", 5}}, 409},
             {"GET", path(id, "/share"), nullptr, 409},
         }) {
        expectRefused(driver, refusal);
    }
    driver.expect(200, driver.send("POST", path(id, "/publish"), Json::object()));
    // The last row is about the driver rather than this request: while one request is open, a
    // second draft is a conflict.
    for (const Refusal& refusal : std::vector<Refusal>{
             {"POST", path(id, "/publish"), Json::object(), 409},
             {"PUT", path(id, "/manual"), Json{{"failureCode", "other"}}, 409},
             {"PUT", path(id, "/point"), Json{{"lat", 55.0}, {"lon", 37.0}}, 409},
             {"POST", "/api/requests/draft", Json{{"description", "Ещё одна поломка"}, {"lat", 55.0}, {"lon", 37.0}},
              409},
         }) {
        expectRefused(driver, refusal);
    }
    driver.expect(200, driver.send("POST", path(id, "/cancel"), Json{{"reason", "self"}}));
    for (const Refusal& refusal : std::vector<Refusal>{
             {"POST", path(id, "/cancel"), Json{{"reason", "self"}}, 409},
             {"POST", path(id, "/responses"), Json::object(), 409},
         }) {
        // The response has to come from the helper, because a driver responding to their own open
        // request gets 403, which would hide the conflict tested here.
        expectRefused(refusal.path.ends_with("/responses") ? helper : driver, refusal);
    }
    Json cancelled = driver.expect(200, driver.get(path(id, "")));
    EXPECT_EQ(cancelled.at("state"), "cancelled");
    EXPECT_EQ(cancelled.at("cancelReason"), "self");
}

TEST_F(RefusalsTest, OnlyTheRightSideMayGiveACommand) {
    std::int64_t id = draft();
    driver.expect(200, driver.send("POST", path(id, "/publish"), Json::object()));
    helper.expect(200, helper.send("POST", path(id, "/responses"), Json::object()));
    Json withResponse = driver.expect(200, driver.get(path(id, "")));
    // Kept as Json so that the id goes back in the same JSON type it came in.
    Json responseId = withResponse.at("responses")[0].at("id");
    expectRefused(helper, {"POST", path(id, "/choose"), Json{{"responseId", responseId}}, 403});
    expectRefused(driver, {"POST", path(id, "/responses"), Json::object(), 403});
    // The helper's first response is still pending, so this repeat conflicts. It is sent before
    // the choice, while the request is still open.
    expectRefused(helper, {"POST", path(id, "/responses"), Json::object(), 409});
    driver.expect(200, driver.send("POST", path(id, "/choose"), Json{{"responseId", responseId}}));
    // This helper is signed in but never responded. The 403 is due to the side, not the code, so
    // it holds even if the meet code happens to be "0000".
    for (const Refusal& refusal : std::vector<Refusal>{
             {"POST", path(id, "/confirm-code"), Json{{"code", "0000"}}, 403},
             {"POST", path(id, "/track"), Json{{"lat", 55.0}, {"lon", 37.0}}, 403},
             {"GET", path(id, "/messages"), nullptr, 403},
             {"POST", path(id, "/report"), nullptr, 403},
             {"GET", path(id, "/track"), nullptr, 403},
         }) {
        expectRefused(other, refusal);
    }
    // A chosen request hides the meet code and the contacts from a helper who was not chosen.
    Json seenByOther = other.expect(200, other.get(path(id, "/card")));
    EXPECT_FALSE(seenByOther.contains("meetCode"));
    EXPECT_FALSE(seenByOther.contains("contact"));
    EXPECT_FALSE(seenByOther.at("isChosenHelper").get<bool>());
}

}  // namespace
}  // namespace velmora::standin::testing
