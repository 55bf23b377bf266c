/*
 * Drives a service process over HTTP through the life of a request: draft, open, chosen, confirmed
 * and done, with side roads for withdrawing, reporting, sharing and expiry. Each step is a call by
 * one client whose answer is checked, and what the other side should learn is awaited on that
 * side's EventStream. A stream is opened before the step whose event it must catch, and it needs a
 * token, so sign-in comes first. The fixture starts the service with its default flags; the tests
 * of timings and shutdown start their own process instead.
 */
#include <gtest/gtest.h>

#include "standin/EventStream.h"
#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// The whole road of a request over HTTP, with a driver and a helper, each following their events stream.
namespace velmora::standin::testing {
namespace {

class RequestRoadTest : public ::testing::Test {
protected:
    // Declared first because both clients read its address while they are being built.
    StandinProcess standin;
    ServiceClient driver{standin.baseUrl()};
    ServiceClient helper{standin.baseUrl()};

    void SetUp() override {
        driver.signIn("driver", standin.secret());
        helper.signIn("helper1", standin.secret());
    }

    static std::string path(std::int64_t id, const std::string& suffix = "") {
        return "/api/requests/" + std::to_string(id) + suffix;
    }

    // A published request to which the helper responded and which the driver then gave to the helper;
    // the driver's view of it, meet code included.
    Json chosenRequest(const std::string& description) {
        // Each step relies on the one before: only an open request takes responses, and choosing
        // needs the id of a response. The 200 checks throw, so a failure here ends the calling
        // test. The driver must have no other live request, or the draft itself is refused.
        Json draft =
            driver.expect(200, driver.send("POST", "/api/requests/draft",
                                           Json{{"description", description}, {"lat", 55.7522}, {"lon", 37.6156}}));
        const std::int64_t id = draft.at("id").get<std::int64_t>();
        driver.expect(200, driver.send("POST", path(id, "/publish"), Json::object()));
        helper.expect(200, helper.send("POST", path(id, "/responses"), Json::object()));
        Json open = driver.expect(200, driver.get(path(id)));
        return driver.expect(
            200, driver.send("POST", path(id, "/choose"), Json{{"responseId", open.at("responses")[0].at("id")}}));
    }
};

// Builds a predicate for EventStream::waitFor(). It captures by copy because the predicate
// outlives this call and its arguments. A missing field reads as "" or 0 instead of throwing, so
// events of other shapes simply do not match.
auto stateIs(const std::string& type, std::int64_t id, const std::string& state) {
    return [=](const Json& event) {
        return event.value("type", "") == type && event.value("requestId", std::int64_t{0}) == id &&
               event.value("state", "") == state;
    };
}

TEST_F(RequestRoadTest, DriverAndHelperTakeARequestFromDraftToDone) {
    // Presence is set before publishing so that the helper can be found. The helper stands 0.0008
    // degrees north and 0.0014 degrees east of the request's point, which at this latitude is
    // roughly 125 m.
    helper.expect(200, helper.send("PUT", "/api/me/presence",
                                   Json{{"mode", "here"}, {"lat", 55.7530}, {"lon", 37.6170}, {"ttlSec", 3600}}));
    // Both streams open before the draft exists, so no event of this request can precede them.
    // Dereferencing token() relies on the sign-in in SetUp().
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    EventStream helperEvents(standin.baseUrl(), *helper.token());
    EXPECT_EQ(helperEvents.status(), 200);
    EXPECT_EQ(helperEvents.contentType().rfind("text/event-stream", 0), 0U);

    // The draft carries the assistant's card; answering drops the answered question.
    Json draft = driver.expect(200, driver.send("POST", "/api/requests/draft",
                                                Json{{"description", "Сел аккумулятор, машина не заводится"},
                                                     {"voiceInput", false},
                                                     {"lat", 55.7522},
                                                     {"lon", 37.6156},
                                                     {"fromChat", false}}));
    const std::int64_t id = draft.at("id").get<std::int64_t>();
    EXPECT_EQ(draft.at("state"), "draft");
    EXPECT_EQ(draft.at("aiCard").at("failureCode"), "dead_battery");
    const auto questions = draft.at("aiCard").at("questions").size();
    // The count is unsigned, so with zero questions the "questions - 1" below would wrap to a huge
    // number; the ASSERT stops the test first.
    ASSERT_GT(questions, 0U);
    Json answered = driver.expect(200, driver.send("POST", path(id, "/answer"), Json{{"text", "Только щёлкает"}}));
    EXPECT_EQ(answered.at("request").at("aiCard").at("questions").size(), questions - 1);
    EXPECT_TRUE(answered.at("assistantMessage").is_string());
    // The dialog ends with the assistant's reply to the answer just sent, so the newest entry is
    // at the back.
    Json dialog = driver.expect(200, driver.get(path(id, "/ai")));
    EXPECT_EQ(dialog.back().at("role"), "assistant");

    // Publishing dispatches to the helper nearby.
    Json open = driver.expect(200, driver.send("POST", path(id, "/publish"), Json{{"rewardRub", 500}}));
    EXPECT_EQ(open.at("state"), "open");
    EXPECT_EQ(open.at("rewardRub"), 500);
    // The event is awaited before the inbox is read, so the size check does not race with the
    // dispatch.
    ASSERT_TRUE(helperEvents.waitFor("dispatch.new", id));
    Json inbox = helper.expect(200, helper.get("/api/inbox"));
    ASSERT_EQ(inbox.size(), 1U);
    EXPECT_EQ(inbox[0].at("request").at("id"), id);
    // Nobody has been chosen yet, and the helper's view must not carry the code at any stage; the
    // same check is repeated after the choice.
    EXPECT_FALSE(inbox[0].at("request").contains("meetCode"));

    // The helper responds; the driver learns of it and chooses.
    Json responded = helper.expect(200, helper.send("POST", path(id, "/responses"), Json{{"comment", "Есть провода"}}));
    EXPECT_EQ(responded.at("myResponse").at("status"), "pending");
    ASSERT_TRUE(driverEvents.waitFor("response.new", id));
    // The driver finds the request here without giving its id, as the one active request.
    Json withResponse = driver.expect(200, driver.get("/api/requests/active"));
    ASSERT_EQ(withResponse.at("responses").size(), 1U);
    const Json response = withResponse.at("responses")[0];
    EXPECT_EQ(response.at("comment"), "Есть провода");
    EXPECT_EQ(response.at("helper").at("displayName"), "Игорь");
    Json chosen = driver.expect(200, driver.send("POST", path(id, "/choose"), Json{{"responseId", response.at("id")}}));
    EXPECT_EQ(chosen.at("state"), "chosen");
    // The code is text, not a number: "0042" keeps its leading zeros and its length of 4.
    const std::string meetCode = chosen.at("meetCode").get<std::string>();
    ASSERT_EQ(meetCode.size(), 4U);
    EXPECT_EQ(chosen.at("contact").at("displayName"), "Игорь");
    // The event type alone is not enough, since response.status also announces a withdrawal; the
    // predicate therefore checks the status as well.
    ASSERT_TRUE(helperEvents.waitFor([id](const Json& e) {
        return e.value("type", "") == "response.status" && e.value("requestId", std::int64_t{0}) == id &&
               e.value("status", "") == "chosen";
    }));
    // Only the driver's view holds the meet code, while the helper is the one who posts it to
    // /confirm-code. The helper therefore has to get it from the driver, which is what makes it
    // proof of a meeting.
    Json helperView = helper.expect(200, helper.get("/api/requests/active"));
    EXPECT_TRUE(helperView.at("isChosenHelper").get<bool>());
    EXPECT_FALSE(helperView.contains("meetCode"));
    EXPECT_EQ(helperView.at("contact").at("plate"), "А123ВС77");

    // Track points reach the driver in order.
    for (double lat : {55.7528, 55.7525}) {
        // The service answers 204 with no body, for which expect() returns a null Json.
        helper.expect(204, helper.send("POST", path(id, "/track"), Json{{"lat", lat}, {"lon", 37.6160}}));
    }
    // Waits for the latitude of the second point, 55.7525, so that both points have been sent and
    // announced before the track is read and its order checked.
    ASSERT_TRUE(driverEvents.waitFor(
        [id](const Json& e) { return e.value("type", "") == "track.point" && e.value("lat", 0.0) == 55.7525; }));
    Json track = driver.expect(200, driver.get(path(id, "/track")));
    ASSERT_EQ(track.size(), 2U);
    EXPECT_EQ(track[0].at("lat"), 55.7528);
    EXPECT_EQ(track[1].at("lat"), 55.7525);

    // A wrong meet code is refused; the right one confirms the meeting.
    std::string wrong = meetCode == "0000" ? "1111" : "0000";
    // Uses send() without expect(200, ...), which would throw on the 400 this step is after. The
    // refused attempt must not use up the code: the right one is accepted next.
    Answer refused = helper.send("POST", path(id, "/confirm-code"), Json{{"code", wrong}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json().at("error"), "wrong_code");
    Json confirmed = helper.expect(200, helper.send("POST", path(id, "/confirm-code"), Json{{"code", meetCode}}));
    EXPECT_EQ(confirmed.at("state"), "confirmed");
    ASSERT_TRUE(driverEvents.waitFor(stateIs("request.updated", id, "confirmed")));

    // Messages both ways, each announced to the other side.
    Json afterSend = driver.expect(
        200, driver.send("POST", path(id, "/messages"), Json{{"text", "Я у белой Весты"}, {"kind", "text"}}));
    // Sending answers with the whole conversation, not just the new message, so the size here
    // counts messages so far.
    ASSERT_EQ(afterSend.size(), 1U);
    EXPECT_TRUE(afterSend[0].at("mine").get<bool>());
    ASSERT_TRUE(helperEvents.waitFor("message.new", id));
    helper.expect(200, helper.send("POST", path(id, "/messages"), Json{{"text", "Вижу вас"}, {"kind", "quick"}}));
    ASSERT_TRUE(driverEvents.waitFor("message.new", id));
    // "mine" depends on who asks: in the driver's view the first message is their own and the
    // second, from the helper, is not.
    Json conversation = driver.expect(200, driver.get(path(id, "/messages")));
    ASSERT_EQ(conversation.size(), 2U);
    EXPECT_FALSE(conversation[1].at("mine").get<bool>());
    EXPECT_EQ(conversation[1].at("text"), "Вижу вас");

    // Both complete; the request is done only after the second.
    Json waiting = driver.expect(200, driver.send("POST", path(id, "/complete"), Json{{"result", "helped"}}));
    EXPECT_EQ(waiting.at("state"), "confirmed");
    EXPECT_TRUE(waiting.at("completedByMe").get<bool>());
    Json done = helper.expect(200, helper.send("POST", path(id, "/complete"), Json{{"result", "helped"}}));
    EXPECT_EQ(done.at("state"), "done");
    EXPECT_EQ(done.at("outcome"), "helped");
    ASSERT_TRUE(driverEvents.waitFor(stateIs("request.updated", id, "done")));

    // Both review; the helper's statistics follow.
    driver.expect(200, driver.send("POST", path(id, "/reviews"), Json{{"score", 5}, {"text", "Спасибо!"}}));
    Json reviewed = helper.expect(200, helper.send("POST", path(id, "/reviews"), Json{{"score", 4}}));
    EXPECT_TRUE(reviewed.at("myReviewGiven").get<bool>());
    // The rating comes from the driver's score of 5 alone. The helper's 4 is a score for the
    // driver, and if it were counted here the average would be 4.5. The helped count starts from
    // nothing because this test has a process of its own.
    Json helperMe = helper.expect(200, helper.get("/api/me"));
    EXPECT_EQ(helperMe.at("stats").at("helpedCount"), 1);
    EXPECT_EQ(helperMe.at("stats").at("rating"), 5.0);
    // A finished request is no longer active, so the answer is 204 without a body, and the request
    // moves to the history.
    EXPECT_EQ(driver.get("/api/requests/active").status, 204);
    Json history = helper.expect(200, helper.get("/api/me/history"));
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0].at("role"), "helper");
    EXPECT_EQ(history[0].at("request").at("state"), "done");
}

TEST_F(RequestRoadTest, HelperWhoTurnsOnPresenceLaterIsOfferedTheOpenRequest) {
    EventStream helperEvents(standin.baseUrl(), *helper.token());
    // With presence off the helper must not be offered anything, which the empty inbox after
    // publishing confirms. The stream is already open, so the later offer cannot be missed.
    helper.expect(200, helper.send("PUT", "/api/me/presence", Json{{"mode", "off"}}));
    Json draft =
        driver.expect(200, driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Пробил колесо"}, {"lat", 55.7522}, {"lon", 37.6156}}));
    const std::int64_t id = draft.at("id").get<std::int64_t>();
    driver.expect(200, driver.send("POST", path(id, "/publish"), Json::object()));
    EXPECT_TRUE(helper.expect(200, helper.get("/api/inbox")).empty());

    // Turning presence on has to trigger the dispatch by itself, as the driver does nothing more
    // after publishing. The new position is about 200 m from the request.
    helper.expect(200, helper.send("PUT", "/api/me/presence",
                                   Json{{"mode", "stream"}, {"lat", 55.7540}, {"lon", 37.6150}, {"intervalSec", 60}}));
    ASSERT_TRUE(helperEvents.waitFor("dispatch.new", id));
    EXPECT_EQ(helper.expect(200, helper.get("/api/inbox")).size(), 1U);
}

TEST_F(RequestRoadTest, HelperMayWithdrawAndRespondAgainWhileTheRequestIsOpen) {
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    Json draft =
        driver.expect(200, driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Застрял в снегу"}, {"lat", 55.7522}, {"lon", 37.6156}}));
    const std::int64_t id = draft.at("id").get<std::int64_t>();
    driver.expect(200, driver.send("POST", path(id, "/publish"), Json{{"rewardRub", 0}}));
    helper.expect(200, helper.send("POST", path(id, "/responses"), Json::object()));
    // The overload with two empty strings sends neither a body nor a Content-Type, as the call has
    // nothing to say beyond its path.
    Json withdrawn =
        helper.expect(200, helper.send("DELETE", path(id, "/responses/mine"), std::string(), std::string()));
    EXPECT_EQ(withdrawn.at("myResponse").at("status"), "withdrawn");
    ASSERT_TRUE(driverEvents.waitFor([id](const Json& e) {
        return e.value("type", "") == "response.status" && e.value("requestId", std::int64_t{0}) == id &&
               e.value("status", "") == "withdrawn";
    }));
    // Only a standing response can be withdrawn, so the repeat conflicts. It is sent without
    // expect(), which would throw on the 409.
    EXPECT_EQ(helper.send("DELETE", path(id, "/responses/mine"), std::string(), std::string()).status, 409);
    Json again = helper.expect(200, helper.send("POST", path(id, "/responses"), Json{{"comment", "Всё же могу"}}));
    EXPECT_EQ(again.at("myResponse").at("status"), "pending");
    // Responding again renews the helper's entry rather than adding another: the driver still sees
    // one response, now with the new comment.
    Json seen = driver.expect(200, driver.get(path(id)));
    ASSERT_EQ(seen.at("responses").size(), 1U) << "one helper, one response";
    EXPECT_EQ(seen.at("responses")[0].at("comment"), "Всё же могу");
}

TEST_F(RequestRoadTest, ChosenHelperWhoGivesUpTheTripSendsTheRequestBackToTheSearch) {
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    const std::int64_t id = chosenRequest("Сел аккумулятор").at("id").get<std::int64_t>();
    // Leaves a point on the track, so that the empty track checked below shows it was cleared and
    // not just never filled.
    helper.expect(204, helper.send("POST", path(id, "/track"), Json{{"lat", 55.7530}, {"lon", 37.6160}}));

    // The same call as withdrawing a pending response, but from the chosen helper it also undoes
    // the choice: the state returns to "open", and contacts, meet code and track go with it.
    Json givenUp = helper.expect(200, helper.send("DELETE", path(id, "/responses/mine"), std::string(), std::string()));
    EXPECT_EQ(givenUp.at("state"), "open");
    EXPECT_EQ(givenUp.at("myResponse").at("status"), "withdrawn");
    EXPECT_FALSE(givenUp.at("isChosenHelper").get<bool>());
    EXPECT_FALSE(givenUp.contains("contact"));
    ASSERT_TRUE(driverEvents.waitFor(stateIs("request.updated", id, "open")));
    Json seen = driver.expect(200, driver.get(path(id)));
    EXPECT_FALSE(seen.contains("meetCode"));
    EXPECT_EQ(seen.at("responses")[0].at("status"), "withdrawn");
    EXPECT_TRUE(driver.expect(200, driver.get(path(id, "/track"))).empty());
    // No longer chosen, the helper loses the right to post track points: 403 for the wrong side,
    // not 409 for the wrong state.
    EXPECT_EQ(helper.send("POST", path(id, "/track"), Json{{"lat", 55.7531}, {"lon", 37.6161}}).status, 403);

    // Back in the search, the same helper may offer help again.
    Json again = helper.expect(200, helper.send("POST", path(id, "/responses"), Json::object()));
    EXPECT_EQ(again.at("myResponse").at("status"), "pending");
}

// Either side of the conversation may report the other; the report closes the conversation for both at
// once, as the client's confirmation promises, and the other side hears of it.
TEST_F(RequestRoadTest, EitherSideReportsTheOtherAndTheConversationClosesForBoth) {
    struct Side {
        ServiceClient* reporter;
        ServiceClient* other;
    };
    // Runs the same scenario twice in one process with the roles swapped, so each pass has to
    // leave the driver free for a new request.
    for (const Side& side : {Side{&driver, &helper}, Side{&helper, &driver}}) {
        SCOPED_TRACE(side.reporter == &driver ? "the requester reports" : "the chosen helper reports");
        const std::int64_t id = chosenRequest("Пробил колесо").at("id").get<std::int64_t>();
        // Belongs to the side that does not report, since that is the side that has to be told.
        EventStream otherEvents(standin.baseUrl(), *side.other->token());
        side.other->expect(200,
                           side.other->send("POST", path(id, "/messages"), Json{{"text", "Еду"}, {"kind", "text"}}));

        Json reported =
            side.reporter->expect(200, side.reporter->send("POST", path(id, "/report"), std::string(), std::string()));
        ASSERT_TRUE(reported.at("chatClosesAt").is_string()) << reported.dump();
        ASSERT_TRUE(otherEvents.waitFor("request.updated", id));
        // Both sides are refused, the reporter included. The conversation stays at the single
        // message sent before the report, which shows that the refused ones were not stored.
        for (ServiceClient* client : {side.reporter, side.other}) {
            EXPECT_EQ(client->send("POST", path(id, "/messages"), Json{{"text", "Ещё"}, {"kind", "text"}}).status, 409);
            EXPECT_EQ(client->expect(200, client->get(path(id, "/messages"))).size(), 1U) << "still readable";
        }
        // Ends the request so that the next pass can create a draft; while this one is live, a
        // second draft would be refused with 409.
        driver.expect(200, driver.send("POST", path(id, "/cancel"), Json{{"reason", "self"}}));
    }
}

TEST_F(RequestRoadTest, ChosenHelperAddsPhotosOnlyOnceTheMeetingIsConfirmed) {
    const Json chosen = chosenRequest("Пробил колесо");
    const std::int64_t id = chosen.at("id").get<std::int64_t>();
    const std::string jpeg = "\xFF\xD8\xFF\xE0 photo \xFF\xD9";
    // The request is chosen but the meeting is not confirmed, so the upload is refused for its
    // state. The same upload succeeds once the code is entered, so nothing else about it was at
    // fault.
    EXPECT_EQ(helper.upload("POST", path(id, "/photos?kind=before"), jpeg).status, 409);
    helper.expect(200, helper.send("POST", path(id, "/confirm-code"), Json{{"code", chosen.at("meetCode")}}));
    Json before = helper.expect(200, helper.upload("POST", path(id, "/photos?kind=before"), jpeg));
    EXPECT_EQ(before.at("kind"), "before");
    helper.expect(200, helper.upload("POST", path(id, "/photos?kind=after"), jpeg));
    Json seen = driver.expect(200, driver.get(path(id)));
    // The photos come in the order of upload, and the refused first attempt left none behind: two,
    // not three.
    ASSERT_EQ(seen.at("photos").size(), 2U);
    EXPECT_EQ(seen.at("photos")[1].at("kind"), "after");
}

TEST_F(RequestRoadTest, ShareLinkOpensTheRequestForAnotherUser) {
    Json draft =
        driver.expect(200, driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Закончился бензин"}, {"lat", 55.7522}, {"lon", 37.6156}}));
    const std::int64_t id = draft.at("id").get<std::int64_t>();
    // A draft has no share link yet; it exists once the request is published.
    EXPECT_EQ(driver.get(path(id, "/share")).status, 409);
    driver.expect(200, driver.send("POST", path(id, "/publish"), Json::object()));
    std::string url = driver.expect(200, driver.get(path(id, "/share"))).at("url").get<std::string>();
    const std::string prefix = standin.baseUrl() + "/r/";
    // Must hold before the token is cut out: substr() throws when its start lies beyond the end of
    // the string, and another prefix would yield a wrong token.
    ASSERT_EQ(url.rfind(prefix, 0), 0U);
    std::string token = url.substr(prefix.size());
    // The same token opens two forms of the request: JSON under /api/r/ and a page for people
    // under /r/.
    Json shared = helper.expect(200, helper.get("/api/r/" + token));
    EXPECT_EQ(shared.at("id"), id);
    EXPECT_FALSE(shared.at("isMine").get<bool>());
    EXPECT_EQ(helper.get("/api/r/not-a-token").status, 404);
    Answer page = helper.get("/r/" + token);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Закончился бензин"), std::string::npos);
}

// A search that may be extended and may call the pros from its start: each moment of a request's
// lifetime falls where the flags put it, and the test ends the search once it has used them.
TEST(ShortenedTimingsTest, ExtensionAndProsAtOnceThenTheSearchExpires) {
    // With a lifetime of 3600 s and extension allowed 3600 s before the end, it is allowed from
    // publishing plus 3600 - 3600 = 0 s; the pros come after 0 s. Both moments therefore equal
    // publishedAt, as checked below.
    StandinProcess standin({.flags = {"--lifetime-s", "3600", "--extend-before-s", "3600", "--pros-after-s", "0",
                                      "--test-controls", "on"}});
    ServiceClient driver{standin.baseUrl()};
    driver.signIn("driver", standin.secret());
    Json draft =
        driver.expect(200, driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Сел аккумулятор"}, {"lat", 55.7522}, {"lon", 37.6156}}));
    const std::string path = "/api/requests/" + std::to_string(draft.at("id").get<std::int64_t>());
    Json open = driver.expect(200, driver.send("POST", path + "/publish", Json::object()));
    EXPECT_EQ(open.at("extendAvailableAt"), open.at("publishedAt"));
    EXPECT_EQ(open.at("prosAvailableAt"), open.at("publishedAt"));

    Json extended = driver.expect(200, driver.send("POST", path + "/extend", Json::object()));
    EXPECT_NE(extended.at("expiresAt"), open.at("expiresAt"));
    EXPECT_TRUE(driver.expect(200, driver.send("POST", path + "/pros", Json::object())).at("prosCalled").get<bool>());

    // Ends the search at once, authorised by the process's secret; otherwise the test would have
    // to wait out a lifetime of an hour or more.
    driver.expect(204, driver.send("POST", "/standin/searches/end", Json{{"secret", standin.secret()}}));
    // value() turns a missing field into "", so the checks below fail with a message instead of
    // throwing.
    const Json seen = driver.expect(200, driver.get(path));
    EXPECT_EQ(seen.value("state", ""), "expired");
    EXPECT_EQ(seen.value("outcome", ""), "expired");
}

TEST(ShortenedTimingsTest, AnEndedSearchIsAnnouncedWithoutAnyoneAsking) {
    // A lifetime of one second lets the search run out by itself while the test waits.
    StandinProcess standin({.flags = {"--lifetime-s", "1"}});
    ServiceClient driver{standin.baseUrl()};
    ServiceClient helper{standin.baseUrl()};
    driver.signIn("driver", standin.secret());
    helper.signIn("helper1", standin.secret());
    helper.expect(200, helper.send("PUT", "/api/me/presence",
                                   Json{{"mode", "here"}, {"lat", 55.7530}, {"lon", 37.6170}, {"ttlSec", 3600}}));
    // Presence and both streams must be in place before publishing, because from then on there is
    // only a second until the end.
    EventStream driverEvents(standin.baseUrl(), *driver.token());
    EventStream helperEvents(standin.baseUrl(), *helper.token());
    Json draft =
        driver.expect(200, driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Сел аккумулятор"}, {"lat", 55.7522}, {"lon", 37.6156}}));
    const std::int64_t id = draft.at("id").get<std::int64_t>();
    driver.expect(200, driver.send("POST", "/api/requests/" + std::to_string(id) + "/publish", Json::object()));
    // Shows that the helper was offered the request, which is why the helper too should hear of
    // its end.
    ASSERT_TRUE(helperEvents.waitFor("dispatch.new", id));

    // Nobody calls the service from here on: its own clock ends the search.
    for (EventStream* events : {&driverEvents, &helperEvents})
        EXPECT_TRUE(events->waitFor([id](const Json& event) {
            // Checks the state as well, so an update for any other change of the request does not
            // count as its end.
            return event.value("type", "") == "request.updated" && event.value("requestId", std::int64_t{0}) == id &&
                   event.value("state", "") == "expired";
        }));
}

TEST(StandinProcessTest, EndsCleanlyOnSigtermWhileAStreamIsOpen) {
    StandinProcess standin;
    ServiceClient driver(standin.baseUrl());
    driver.signIn("driver", standin.secret());
    EventStream events(standin.baseUrl(), *driver.token());
    ASSERT_EQ(events.status(), 200);
    // In an event stream a comment is a line that starts with a colon and carries no event.
    // Waiting for one shows that the stream is delivering before the process is told to stop.
    ASSERT_TRUE(events.waitForComment());
    // An open stream must not hold up the shutdown or spoil the exit code, and the client must see
    // its stream end rather than hang.
    EXPECT_EQ(standin.terminate(), 0);
    EXPECT_TRUE(events.waitForEnd());
}

}  // namespace
}  // namespace velmora::standin::testing
