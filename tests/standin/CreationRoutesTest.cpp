#include <gtest/gtest.h>

#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// What request creation and the assistant chat ask of the stand-in, as a driver's phone asks it.
namespace velmora::standin::testing {
namespace {

class CreationRoutesTest : public ::testing::Test {
protected:
    StandinProcess standin;
    ServiceClient driver{standin.baseUrl()};

    void SetUp() override { driver.signIn("driver", standin.secret()); }

    // Returns the request as the service created it, so that its id can be passed on to path. The
    // point is fixed, and the test that moves it picks other coordinates.
    Json draft(const std::string& description) {
        return driver.expect(200, driver.send("POST", "/api/requests/draft",
                                              Json{{"description", description},
                                                   {"voiceInput", false},
                                                   {"lat", 55.7522},
                                                   {"lon", 37.6156},
                                                   {"fromChat", false}}));
    }

    // The suffix brings its own leading slash: id 7 with "/manual" gives "/api/requests/7/manual".
    static std::string path(const Json& request, const std::string& suffix) {
        return "/api/requests/" + std::to_string(request.at("id").get<std::int64_t>()) + suffix;
    }
};

TEST_F(CreationRoutesTest, AHandPickedFailureTypeRewritesTheCard) {
    Json created = draft("Сел аккумулятор, не заводится");
    Json other = driver.expect(200, driver.send("PUT", path(created, "/manual"),
                                                Json{{"failureCode", "other"}, {"equipmentNeeded", Json::array()}}));
    EXPECT_EQ(other.at("aiCard").at("failureCode"), "other");
    EXPECT_EQ(other.at("aiCard").at("title"), "Другая неисправность");

    // The same draft is rewritten a second time, so the later pick must replace the earlier one.
    // The equipment list is sent empty on purpose: the card is still expected to come back filled
    // from the failure type.
    Json tyre = driver.expect(200, driver.send("PUT", path(created, "/manual"),
                                               Json{{"failureCode", "flat_tire"}, {"equipmentNeeded", Json::array()}}));
    EXPECT_EQ(tyre.at("aiCard").at("failureCode"), "flat_tire");
    EXPECT_FALSE(tyre.at("aiCard").at("equipmentNeeded").empty()) << "the type's own equipment";
    EXPECT_EQ(tyre.at("state"), "draft");
}

TEST_F(CreationRoutesTest, RewardSuggestionFollowsTheFailureType) {
    Json tyre = driver.expect(200, driver.get("/api/rewards/suggest?failureCode=flat_tire&lat=55.7522&lon=37.6156"));
    ASSERT_TRUE(tyre.contains("typicalRub"));
    EXPECT_GE(tyre.at("typicalRub").get<int>(), 1);
    Json none = driver.expect(200, driver.get("/api/rewards/suggest?failureCode=no_such&lat=55.7522&lon=37.6156"));
    // An unknown failure type is no error: the answer is still 200, and the amount is left out
    // rather than sent as zero.
    EXPECT_FALSE(none.contains("typicalRub"));
}

TEST_F(CreationRoutesTest, MovedPointPhotosAndCancellingADraft) {
    Json created = draft("Спустило колесо");
    Json moved = driver.expect(200, driver.send("PUT", path(created, "/point"), Json{{"lat", 55.76}, {"lon", 37.62}}));
    EXPECT_EQ(moved.at("point").at("lat"), 55.76);
    // The body opens with FF D8, the two bytes that begin a JPEG; the kind of photo travels in the
    // query, not in the body.
    Json photo = driver.expect(200, driver.upload("POST", path(created, "/photos?kind=request"), "\xFF\xD8jpeg"));
    EXPECT_EQ(photo.at("kind"), "request");

    Json cancelled = driver.expect(200, driver.send("POST", path(created, "/cancel"), Json{{"reason", "changed"}}));
    EXPECT_EQ(cancelled.at("state"), "cancelled");
    // A cancelled request no longer counts as active, and having none is answered with 204 instead
    // of an empty object.
    EXPECT_EQ(driver.get("/api/requests/active").status, 204);
}

TEST_F(CreationRoutesTest, ChatOffersARequestAndStartsAfreshOnReset) {
    Json conversation =
        driver.expect(200, driver.send("POST", "/api/chat", Json{{"text", "Не заводится, сел аккумулятор"}}));
    // At least the driver's line and the assistant's answer must be there; the exact count is left
    // open.
    ASSERT_GE(conversation.size(), 2U);
    const Json& last = conversation.back();
    EXPECT_EQ(last.at("role"), "assistant");
    ASSERT_FALSE(last.at("actions").empty());
    EXPECT_EQ(last.at("actions")[0].at("kind"), "create");
    EXPECT_EQ(last.at("actions")[0].at("label"), "Создать заявку");

    // The last action is pressed here, while the first is the offer to create a request.
    Json safety = driver.expect(200, driver.send("POST", "/api/chat", Json{{"action", last.at("actions").back()}}));
    EXPECT_GT(safety.size(), conversation.size());
    // Reading the chat again must give the same lines as the reply to the post, which shows that
    // the pressed action's answer was kept.
    EXPECT_EQ(driver.expect(200, driver.get("/api/chat")), safety);

    Json fresh = driver.expect(200, driver.send("DELETE", "/api/chat", std::string()));
    // A reset may leave lines of the assistant's own, so the test asks for a shorter conversation
    // with none of the driver's lines, not for an empty one.
    EXPECT_LT(fresh.size(), safety.size());
    for (const Json& line : fresh)
        EXPECT_NE(line.at("role"), "user");
}

}  // namespace
}  // namespace velmora::standin::testing
