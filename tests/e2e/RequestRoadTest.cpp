#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "e2e/Phone.h"
#include "standin/StandinProcess.h"
#include "support/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/RunTask.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

// A driver's phone and a helper's phone take one request from a draft to its reviews against a
// running stand-in. Every step the other side takes reaches a phone only through its events stream:
// the test never refreshes a repository itself.
namespace velmora::test {
namespace {

using model::LatLon;
using model::RequestDto;
using model::RequestState;
using model::SseEventDto;

// Far enough from the demo centre that none of the seeded helpers is within the first wave: only a
// helper who says they are here is offered the request.
constexpr LatLon kBreakdown{55.8400, 37.6156};
constexpr LatLon kHelperWaits{55.8415, 37.6190};
constexpr LatLon kHelperOnTheWay{55.8409, 37.6175};
constexpr LatLon kHelperArrives{55.8402, 37.6160};

auto inState(RequestState state) {
    return [state](const SseEventDto& event) { return event.state == state; };
}

class RequestRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.signIn(QStringLiteral("driver"), secret);
        helper.signIn(QStringLiteral("helper1"), secret);
        // Events are sent only to an open stream: the road starts once both phones listen.
        ASSERT_TRUE(waitUntil([&] { return driver.heard("connected") && helper.heard("connected"); }))
            << "both events loops connect";
    }

    const std::optional<RequestDto>& driverActive() { return driver.repo().active(); }
    const std::optional<RequestDto>& helperActive() { return helper.repo().active(); }

    // The helper's copy of the request in the inbox, when it is offered there.
    std::optional<RequestDto> offered(qint64 id) {
        for (const model::InboxItem& item : helper.repo().inbox()) {
            if (item.request.id == id) {
                return item.request;
            }
        }
        return std::nullopt;
    }

    standin::testing::StandinProcess standin;
    const QString baseUrl = QString::fromStdString(standin.baseUrl());
    const QString secret = QString::fromStdString(standin.secret());
    Phone driver{baseUrl};
    Phone helper{baseUrl};
};

TEST_F(RequestRoadTest, DriverAndHelperTakeARequestFromDraftToReviews) {
    // Signed in: each phone keeps its own token and user, and loaded what a signed-in user needs.
    ASSERT_TRUE(driver.platform().token && helper.platform().token);
    EXPECT_NE(driver.platform().token, helper.platform().token);
    ASSERT_TRUE(driver.repo().me() && helper.repo().me());
    EXPECT_EQ(driver.repo().me()->displayName, "Алексей");
    EXPECT_EQ(helper.repo().me()->displayName, "Игорь");
    EXPECT_TRUE(driver.repo().knowledge().has_value());
    EXPECT_FALSE(driverActive().has_value());
    EXPECT_TRUE(helper.repo().inbox().isEmpty());

    // The helper says they are here, near the breakdown, for an hour.
    model::PresenceUpdate here;
    here.mode = model::PresenceMode::HERE;
    here.lat = kHelperWaits.lat;
    here.lon = kHelperWaits.lon;
    here.ttlSec = 3600;
    helper.repo().setMe(runTask(helper.api().putPresence(here)));
    EXPECT_EQ(helper.repo().me()->presence.mode, model::PresenceMode::HERE);
    EXPECT_EQ(helper.repo().me()->presence.lat, kHelperWaits.lat);

    // The driver describes the failure; the draft comes back with the assistant's card.
    ASSERT_TRUE(driver.repo().me()->vehicle.has_value());
    model::DraftCreate create;
    create.description = QStringLiteral("Сел аккумулятор, машина не заводится");
    create.lat = kBreakdown.lat;
    create.lon = kBreakdown.lon;
    create.vehicleId = driver.repo().me()->vehicle->id;
    const RequestDto draft = driver.write([&] { return driver.api().createDraft(create); });
    const qint64 id = draft.id;
    ASSERT_TRUE(driverActive().has_value());
    EXPECT_EQ(driverActive()->state, RequestState::DRAFT);
    EXPECT_TRUE(driverActive()->isMine);
    EXPECT_EQ(driverActive()->aiCard.failureCode, "dead_battery");
    const qsizetype questions = draft.aiCard.questions.size();
    ASSERT_GT(questions, 0);

    // Answering a question: the assistant's message refreshes the driver's draft, one question fewer.
    const model::AnswerResult answered = runTask(driver.api().answer(id, QStringLiteral("Только щёлкает")));
    EXPECT_TRUE(answered.assistantMessage.has_value());
    ASSERT_TRUE(waitUntil([&] {
        return driver.heard("ai.message", id) && driverActive() &&
               driverActive()->aiCard.questions.size() == questions - 1;
    })) << "the answered question leaves the driver's draft";

    // Publishing with a reward offers the request to the helper nearby.
    const RequestDto open = driver.write([&] { return driver.api().publish(id, 500); });
    EXPECT_EQ(open.state, RequestState::OPEN);
    ASSERT_TRUE(waitUntil([&] { return helper.heard("dispatch.new", id) && offered(id); }))
        << "the helper's inbox offers the request";
    ASSERT_EQ(helper.repo().inbox().size(), 1);
    EXPECT_EQ(offered(id)->state, RequestState::OPEN);
    EXPECT_EQ(offered(id)->rewardRub, 500);
    EXPECT_EQ(offered(id)->description, create.description);
    EXPECT_FALSE(offered(id)->isMine);
    EXPECT_FALSE(offered(id)->meetCode.has_value()) << "only the driver holds the meet code";
    EXPECT_TRUE(waitUntil([&] { return driver.heard("request.updated", id, inState(RequestState::OPEN)); }));

    // The helper responds; the driver's active request lists the response.
    const RequestDto responded = runTask(helper.api().respond(id, QStringLiteral("Есть провода, буду через 10 минут")));
    ASSERT_TRUE(responded.myResponse.has_value());
    EXPECT_EQ(responded.myResponse->status, model::ResponseStatus::PENDING);
    ASSERT_TRUE(waitUntil([&] {
        return driver.heard("response.new", id) && driverActive() && driverActive()->responses.size() == 1;
    })) << "the driver's request shows the response";
    const model::ResponseDto response = driverActive()->responses.first();
    EXPECT_EQ(response.helper.displayName, "Игорь");
    EXPECT_EQ(response.comment, "Есть провода, буду через 10 минут");
    EXPECT_EQ(response.status, model::ResponseStatus::PENDING);

    // The driver chooses the helper: the driver holds the meet code, the request becomes the helper's
    // active one, with the driver's contact and without the code.
    const RequestDto chosen = driver.write([&] { return driver.api().choose(id, response.id); });
    EXPECT_EQ(chosen.state, RequestState::CHOSEN);
    ASSERT_TRUE(chosen.meetCode.has_value());
    EXPECT_EQ(chosen.meetCode->size(), 4);
    ASSERT_TRUE(waitUntil([&] {
        return helper.heard("response.status", id,
                            [](const SseEventDto& e) { return e.status == model::ResponseStatus::CHOSEN; }) &&
               helperActive() && helperActive()->id == id && helperActive()->state == RequestState::CHOSEN;
    })) << "the chosen request becomes the helper's active one";
    EXPECT_TRUE(helperActive()->isChosenHelper);
    EXPECT_FALSE(helperActive()->isMine);
    EXPECT_FALSE(helperActive()->meetCode.has_value());
    ASSERT_TRUE(helperActive()->contact.has_value());
    EXPECT_EQ(helperActive()->contact->displayName, "Алексей");

    // The helper's streamed fixes become track points of the request; the driver's request shows them.
    runTask(helper.repo().streamPoint(kHelperOnTheWay, 60));
    runTask(helper.repo().streamPoint(kHelperArrives, 60));
    EXPECT_EQ(helper.repo().me()->presence.mode, model::PresenceMode::STREAM);
    EXPECT_EQ(helper.repo().position(), kHelperArrives);
    ASSERT_TRUE(waitUntil([&] {
        return driver.heard("track.point", id, [](const SseEventDto& e) {
            return e.lat == kHelperArrives.lat && e.lon == kHelperArrives.lon;
        });
    })) << "the driver hears of the helper's last position";
    const QList<model::TrackPoint> track = runTask(driver.api().track(driverActive()->id));
    ASSERT_EQ(track.size(), 2);
    EXPECT_EQ((LatLon{track[0].lat, track[0].lon}), kHelperOnTheWay);
    EXPECT_EQ((LatLon{track[1].lat, track[1].lon}), kHelperArrives);

    // At the meeting the helper enters the code the driver's phone shows; both phones see it confirmed.
    ASSERT_TRUE(driverActive()->meetCode.has_value());
    const RequestDto confirmed = runTask(helper.api().confirmCode(id, *driverActive()->meetCode));
    EXPECT_EQ(confirmed.state, RequestState::CONFIRMED);
    ASSERT_TRUE(waitUntil([&] {
        return driverActive() && driverActive()->state == RequestState::CONFIRMED && helperActive() &&
               helperActive()->state == RequestState::CONFIRMED;
    })) << "both phones' active request is confirmed";
    EXPECT_FALSE(driverActive()->meetCode.has_value()) << "a used meet code is gone";

    // A message each way; each side's conversation reloads on the other's "message.new".
    const QList<model::RequestMessageDto> afterSend =
        runTask(driver.api().sendRequestMessage(id, {QStringLiteral("Я у белой Весты"), QStringLiteral("text")}));
    ASSERT_EQ(afterSend.size(), 1);
    EXPECT_TRUE(afterSend[0].mine);
    ASSERT_TRUE(waitUntil([&] { return helper.heard("message.new", id); })) << "the helper hears of the message";
    const QList<model::RequestMessageDto> helperSees = runTask(helper.api().requestMessages(id));
    ASSERT_EQ(helperSees.size(), 1);
    EXPECT_FALSE(helperSees[0].mine);
    EXPECT_EQ(helperSees[0].text, "Я у белой Весты");
    runTask(helper.api().sendRequestMessage(id, {QStringLiteral("Вижу вас"), QStringLiteral("quick")}));
    ASSERT_TRUE(waitUntil([&] { return driver.heard("message.new", id); })) << "the driver hears of the reply";
    const QList<model::RequestMessageDto> driverSees = runTask(driver.api().requestMessages(id));
    ASSERT_EQ(driverSees.size(), 2);
    EXPECT_FALSE(driverSees[1].mine);
    EXPECT_EQ(driverSees[1].text, "Вижу вас");
    EXPECT_EQ(driverSees[1].kind, "quick");

    // Both complete: the first waits for the other, the second closes the request on both phones.
    const RequestDto waiting =
        driver.write([&] { return driver.api().complete(id, QStringLiteral("helped"), std::nullopt); });
    EXPECT_EQ(waiting.state, RequestState::CONFIRMED);
    EXPECT_TRUE(waiting.completedByMe);
    const RequestDto done = runTask(helper.api().complete(id, QStringLiteral("helped"), std::nullopt));
    EXPECT_EQ(done.state, RequestState::DONE);
    EXPECT_EQ(done.outcome, model::Outcome::HELPED);
    ASSERT_TRUE(waitUntil([&] {
        return driver.heard("request.updated", id, inState(RequestState::DONE)) && !driverActive() &&
               helper.heard("request.updated", id, inState(RequestState::DONE)) && !helperActive();
    })) << "the closed request leaves both phones' active request";

    // Both review; each review reaches the reviewed side's user through "me.updated".
    const RequestDto driverReviewed = runTask(driver.api().review(id, 5, QStringLiteral("Спасибо!")));
    EXPECT_TRUE(driverReviewed.myReviewGiven);
    ASSERT_TRUE(waitUntil([&] {
        const model::StatsDto& stats = helper.repo().me()->stats;
        return stats.helpedCount == 1 && stats.reviewsCount == 1 && stats.rating == 5.0;
    })) << "the helper's statistics count the help and the review";
    const RequestDto helperReviewed = runTask(helper.api().review(id, 4, std::nullopt));
    EXPECT_TRUE(helperReviewed.myReviewGiven);
    ASSERT_TRUE(waitUntil([&] {
        const model::StatsDto& stats = driver.repo().me()->stats;
        return stats.reviewsCount == 1 && stats.rating == 4.0;
    })) << "the driver's statistics count the review";

    // The request is done, and each side's history keeps it under their own role.
    EXPECT_EQ(runTask(driver.api().request(id)).state, RequestState::DONE);
    const QList<model::HistoryItem> helperHistory = runTask(helper.api().history());
    ASSERT_EQ(helperHistory.size(), 1);
    EXPECT_EQ(helperHistory[0].request.id, id);
    EXPECT_EQ(helperHistory[0].request.state, RequestState::DONE);
    EXPECT_EQ(helperHistory[0].role, "helper");
    const QList<model::HistoryItem> driverHistory = runTask(driver.api().history());
    ASSERT_EQ(driverHistory.size(), 1);
    EXPECT_EQ(driverHistory[0].role, "requester");
}

}  // namespace
}  // namespace velmora::test
