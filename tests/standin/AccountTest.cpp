#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// Sign-in through the Telegram page, the assistant chat and the vehicles of a profile.
namespace velmora::standin::testing {
namespace {

class AccountTest : public ::testing::Test {
protected:
    StandinProcess standin;
    ServiceClient client{standin.baseUrl()};
};

// Values are joined as they are, without percent-encoding, so a login or secret holding an
// ampersand, a plus or a percent sign would arrive changed. The nonce is fixed because the sign-in
// test looks for it in the returned page.
std::string formBody(const std::string& login, const std::string& secret) {
    return "client=ios&nonce=abc123&login=" + login + "&secret=" + secret;
}

TEST_F(AccountTest, TelegramPageHandsOutACodeThatSignsInOnce) {
    // The nonce decodes to a quote, a closing bracket and a script tag, which would break out of
    // an attribute if the page echoed it raw.
    Answer form = client.get("/auth/telegram/widget?client=ios&nonce=%22%3E%3Cscript%3E");
    EXPECT_EQ(form.status, 200);
    EXPECT_NE(form.body.find("<form"), std::string::npos);
    EXPECT_EQ(form.body.find("<script>"), std::string::npos) << "query values are echoed escaped";

    Answer refused =
        client.send("POST", "/auth/telegram/widget", formBody("helper2", "wrong"), "application/x-www-form-urlencoded");
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body.find("velmora://auth"), std::string::npos);

    Answer page = client.send("POST", "/auth/telegram/widget", formBody("helper2", standin.secret()),
                              "application/x-www-form-urlencoded");
    ASSERT_EQ(page.status, 200);
    const std::string marker = "velmora://auth?code=";
    auto at = page.body.find(marker);
    ASSERT_NE(at, std::string::npos);
    // The link ends at the quote that closes its attribute. Inside HTML its ampersand is written
    // as an entity, which is why the expected ending is spelled that way.
    const auto end = page.body.find('"', at);
    EXPECT_TRUE(page.body.substr(at, end - at).ends_with("&amp;nonce=abc123")) << "the nonce goes back with the code";
    // The code lies between the marker and the next ampersand. With the link at 100 and the
    // ampersand at 126, the 20 characters of the marker are skipped and 126 - 100 - 20 = 6
    // characters are taken from 120.
    std::string code = page.body.substr(at + marker.size(), page.body.find('&', at) - at - marker.size());
    Json session =
        client.expect(200, client.send("POST", "/api/auth/exchange", Json{{"code", code}, {"client", "ios"}}));
    EXPECT_EQ(session.at("user").at("displayName"), "Мария");
    client.useToken(session.at("token").get<std::string>());
    EXPECT_EQ(client.get("/api/me").status, 200);
    // The first exchange used the code up, so the same code is now refused.
    EXPECT_EQ(client.send("POST", "/api/auth/exchange", Json{{"code", code}}).status, 401);

    client.expect(204, client.send("POST", "/api/auth/logout", std::string(), std::string()));
    // The client still holds its token, so the 401 shows that the service itself ended the
    // session.
    EXPECT_EQ(client.get("/api/me").status, 401);
    EXPECT_EQ(client.get("/privacy").status, 200);
}

TEST_F(AccountTest, AssistantChatOffersToStartARequestOnlyForABreakdown) {
    client.signIn("driver", standin.secret());
    Json greeting = client.expect(200, client.get("/api/chat"));
    // A new conversation already holds one line, and it is not the driver's.
    ASSERT_EQ(greeting.size(), 1U);
    EXPECT_NE(greeting[0].at("role"), "user");

    Json offtopic = client.expect(200, client.send("POST", "/api/chat", Json{{"text", "Какая завтра погода?"}}));
    // Each post returns the whole conversation, so the newest answer is at the back.
    EXPECT_TRUE(offtopic.back().at("actions").empty());

    Json matched = client.expect(200, client.send("POST", "/api/chat", Json{{"text", "Пробил колесо на трассе"}}));
    const Json& actions = matched.back().at("actions");
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0].at("kind"), "create");
    EXPECT_EQ(actions[0].at("failureCode"), "flat_tire");
    // Starts as JSON null and is filled by kind, since the position of the checklist among the
    // actions is not assumed. If none is offered, the is_object check below stops the test before
    // null is posted.
    Json checklist;
    for (const Json& action : actions) {
        if (action.at("kind") == "checklist")
            checklist = action;
    }
    ASSERT_TRUE(checklist.is_object());
    // The action goes back whole, just as the service offered it.
    Json steps = client.expect(200, client.send("POST", "/api/chat", Json{{"action", checklist}}));
    EXPECT_NE(steps.back().at("content").get<std::string>().find("1. "), std::string::npos);
    // The driver's lines, which a request started from the chat takes as its description, are the
    // typed ones alone: the pressed action adds the assistant's answer and nothing of the driver's.
    std::vector<std::string> drivers;
    for (const Json& line : steps) {
        if (line.at("role") == "user")
            drivers.push_back(line.at("content").get<std::string>());
    }
    EXPECT_EQ(drivers, (std::vector<std::string>{"Какая завтра погода?", "Пробил колесо на трассе"}));
    EXPECT_EQ(steps.size(), matched.size() + 1);

    Json reset = client.expect(200, client.send("DELETE", "/api/chat", std::string(), std::string()));
    EXPECT_EQ(reset.size(), 1U);
    // A message is either typed text or a pressed action; both at once are refused.
    EXPECT_EQ(client.send("POST", "/api/chat", Json{{"text", "a"}, {"action", checklist}}).status, 400);
}

TEST_F(AccountTest, ProfileKeepsExactlyOneCurrentVehicle) {
    Json me = client.signIn("driver", standin.secret());
    const Json first = me.at("vehicle").at("id");
    Json added = client.expect(200, client.send("POST", "/api/me/vehicles",
                                                Json{{"make", "Haval"},
                                                     {"model", "Jolion"},
                                                     {"color", "Синий"},
                                                     {"plate", "В777ОР77"},
                                                     {"equipment", {"tow_rope"}}}));
    ASSERT_EQ(added.at("vehicles").size(), 2U);
    // Adding a vehicle does not switch to it: the first stays current and the new one takes second
    // place in the list.
    EXPECT_EQ(added.at("vehicle").at("id"), first);
    const Json second = added.at("vehicles")[1].at("id");

    std::string secondPath = "/api/me/vehicles/" + std::to_string(second.get<std::int64_t>());
    Json switched = client.expect(200, client.send("POST", secondPath + "/current", std::string(), std::string()));
    EXPECT_EQ(switched.at("vehicle").at("id"), second);
    // The equipment at the top level of the profile is that of the current vehicle, so it changes
    // with the switch.
    EXPECT_EQ(switched.at("equipment"), Json::array({"tow_rope"}));
    EXPECT_EQ(client.send("PUT", secondPath + "/equipment", Json{{"codes", {"no_such_thing"}}}).status, 400);

    // The vehicle deleted here is the current one, so the role has to pass to the one that
    // remains.
    Json removed = client.expect(200, client.send("DELETE", secondPath, std::string(), std::string()));
    EXPECT_EQ(removed.at("vehicle").at("id"), first);
    EXPECT_EQ(removed.at("vehicles").size(), 1U);
}

// A scripted load signs in as many drivers and helpers as it asks for; a driver can draft at once.
TEST(LoadUsersTest, SignInAndDriversHaveAVehicle) {
    // With 2 as the count, logins numbered 2 are the last accepted and number 3 is already
    // refused, as the end of the test checks.
    StandinProcess standin({.flags = {"--load-users", "2"}});
    ServiceClient driver{standin.baseUrl()};
    ServiceClient helper{standin.baseUrl()};
    driver.signIn("load-driver-2", standin.secret());
    helper.signIn("load-helper-2", standin.secret());
    // No vehicle is added beforehand, so the draft succeeds only with what the driver was given at
    // the start.
    const Json draft =
        driver.expect(200, driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Сел аккумулятор"}, {"lat", 55.75}, {"lon", 37.61}}));
    EXPECT_EQ(draft.at("state"), "draft");
    // A fresh client with the correct secret leaves the login number as the reason for the
    // refusal.
    EXPECT_EQ(ServiceClient(standin.baseUrl())
                  .send("POST", "/api/auth/test", R"({"login":"load-helper-3","secret":")" + standin.secret() + R"("})")
                  .status,
              401);
}

}  // namespace
}  // namespace velmora::standin::testing
