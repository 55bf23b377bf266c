#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// What the profile screen relies on the stand-in for: presence with its expiry, the home point,
// professional applications and their decision, avatars from its own origin, and deletion.
namespace velmora::standin::testing {
namespace {

class ProfileStandinTest : public ::testing::Test {
protected:
    void SetUp() override { client.signIn("driver", standin.secret()); }

    // Decides on the application of the same login that SetUp signed in. The expected status is
    // checked here, so callers that expect a refusal can ignore the returned body.
    Json decide(const std::string& status, int expected = 200) {
        return client.expect(expected,
                             client.send("POST", "/standin/pro-decision",
                                         Json{{"login", "driver"}, {"secret", standin.secret()}, {"status", status}}));
    }

    StandinProcess standin;
    ServiceClient client{standin.baseUrl()};
};

// Parsing stops after the seconds, so a fraction or a zone mark behind them is ignored. timegm
// takes the fields as UTC; mktime would shift them by the machine's time zone.
std::chrono::system_clock::time_point readUtc(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}

TEST_F(ProfileStandinTest, TemporaryPointLastsTheSecondsAskedFor) {
    const auto before = std::chrono::system_clock::now();
    Json me = client.expect(200, client.send("PUT", "/api/me/presence",
                                             Json{{"mode", "here"}, {"lat", 59.95}, {"lon", 30.31}, {"ttlSec", 5100}}));
    const Json& presence = me.at("presence");
    EXPECT_EQ(presence.at("mode"), "here");
    const auto left = readUtc(presence.at("expiresAt").get<std::string>()) - before;
    // The second of slack below is for the fraction lost in reading: asked at 10.9 s, the expiry
    // 5110.9 reads as 5110, which leaves 5099.1. The one above allows for the time the request
    // takes.
    EXPECT_GE(left, std::chrono::seconds(5099));
    EXPECT_LE(left, std::chrono::seconds(5101));

    me = client.expect(200, client.send("PUT", "/api/me/home", Json{{"lat", 59.9}, {"lon", 30.3}}));
    EXPECT_EQ(me.at("presence").at("home"), (Json{{"lat", 59.9}, {"lon", 30.3}}));
    EXPECT_EQ(me.at("presence").at("mode"), "here") << "a new home point leaves the mode alone";
}

TEST_F(ProfileStandinTest, ApplicationIsPendingUntilConnectedOrRejected) {
    decide("connected", 404);  // nothing to decide yet
    Json me = client.expect(
        200, client.send(
                 "POST", "/api/me/pro",
                 Json{{"name", "Эвакуатор 24"}, {"kind", "tow"}, {"phone", "+7 900"}, {"lat", 59.9}, {"lon", 30.3}}));
    EXPECT_EQ(me.at("proApplicationStatus"), "pending");
    EXPECT_FALSE(me.contains("proName"));

    me = decide("rejected");
    EXPECT_EQ(me.at("proApplicationStatus"), "rejected");
    EXPECT_FALSE(me.contains("proName"));
    // A rejection is not final: the same application can still be connected, and only then does
    // proName appear.
    me = decide("connected");
    EXPECT_EQ(me.at("proName"), "Эвакуатор 24");
    EXPECT_EQ(client.expect(200, client.get("/api/me")).at("proName"), "Эвакуатор 24");

    decide("approved", 400);
    // Apart from the secret this is a valid decision, so the 401 can only come from the secret.
    Json wrongSecret = Json{{"login", "driver"}, {"secret", "guess"}, {"status", "connected"}};
    EXPECT_EQ(client.send("POST", "/standin/pro-decision", wrongSecret).status, 401);
}

TEST_F(ProfileStandinTest, AvatarIsServedFromTheStandinItselfAndDeletionEndsTheSession) {
    Json me = client.expect(200, client.upload("PUT", "/api/me/avatar", "\xFF\xD8jpeg-bytes",
                                               "form-data; name=file; filename=\"avatar.jpg\""));
    const std::string url = me.at("avatarUrl");
    // Searching at position 0 only makes this a prefix test. It is an ASSERT because the next line
    // cuts the base URL off by its length.
    ASSERT_EQ(url.rfind(standin.baseUrl() + "/files/", 0), 0u) << url;
    EXPECT_EQ(client.get(url.substr(standin.baseUrl().size())).body, "\xFF\xD8jpeg-bytes");

    client.expect(200, client.send("DELETE", "/api/me", std::string(), "application/json"));
    // The same client asks again without signing out, so the 401 shows that its session ended with
    // the account.
    EXPECT_EQ(client.get("/api/me").status, 401);
}

}  // namespace
}  // namespace velmora::standin::testing
