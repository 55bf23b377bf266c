#include <gtest/gtest.h>

#include "standin/Assistant.h"

namespace velmora::standin {
namespace {

// The assistant is constructed from the reference data, so the reference must stay declared before
// it.
class AssistantTest : public ::testing::Test {
protected:
    ReferenceBase reference;
    Assistant assistant{reference};
};

TEST_F(AssistantTest, ClassifiesWhatDriversWrite) {
    struct Case {
        const char* text;
        const char* failure;
    };
    // The phrases differ in case and word form, and some lie close together: a frozen lock on a
    // door that will not open must not be taken for keys locked inside.
    const Case cases[] = {
        {"Пробил колесо, стою на обочине", "flat_tire"},
        {"СЕЛ АККУМУЛЯТОР, не заводится", "dead_battery"},
        {"Кончился бензин на трассе", "no_fuel"},
        {"Застрял в снегу во дворе, колёса буксуют", "stuck"},
        {"Закипел двигатель, пар из-под капота", "overheat"},
        {"Захлопнул ключи в машине", "locked_out"},
        {"Замёрз замок, не открывается дверь", "frozen_lock"},
        {"ДТП на перекрёстке", "accident"},
        {"Машина не едет, нужен буксир", "wont_move"},
        {"Горит масленка, давление масла упало", "oil_low"},
    };
    for (const Case& c : cases) {
        const geo::FailureType* failure = assistant.classify(QString::fromUtf8(c.text), std::nullopt);
        // Stops the test on a phrase without a match, because the next line reads through the
        // pointer.
        ASSERT_NE(failure, nullptr) << c.text;
        EXPECT_EQ(failure->code, QString::fromUtf8(c.failure)) << c.text;
    }
}

TEST_F(AssistantTest, TextWithoutABreakdownIsOfftopic) {
    for (const char* text : {"Какая завтра погода?", "Привет", ""}) {
        model::AiCard card = assistant.assess(QString::fromUtf8(text), std::nullopt);
        // Off-topic is a verdict on the card, not an error: a card still comes back, only without
        // a failure code.
        EXPECT_EQ(card.moderation, model::Moderation::OFFTOPIC) << text;
        EXPECT_FALSE(card.failureCode.has_value()) << text;
    }
}

TEST_F(AssistantTest, VehicleTypeNarrowsTheFailureTypes) {
    EXPECT_EQ(assistant.classify(QStringLiteral("слетела цепь"), QStringLiteral("moto"))->code, u"moto_chain");
    // The same words match nothing for a car, because the vehicle type limits which failure types
    // are considered. Passing no type, as the first test does, leaves out that limit.
    EXPECT_EQ(assistant.classify(QStringLiteral("слетела цепь"), QStringLiteral("car")), nullptr);
}

TEST_F(AssistantTest, CardCarriesTheFailureTypesAdviceAndAnswersUseUpTheQuestions) {
    Request request;
    request.description = QStringLiteral("Пробил колесо");
    request.card = assistant.assess(request.description, QStringLiteral("car"));
    const geo::FailureType* failure = reference.failure(u"flat_tire");
    EXPECT_EQ(request.card.title, failure->title);
    EXPECT_EQ(request.card.equipmentNeeded, failure->equipment);
    EXPECT_EQ(request.card.actionsNow, failure->selfHelp);
    EXPECT_LT(request.card.aiLevel, 3) << "the client treats 3 and more as an unavailable assistant";
    const auto questions = request.card.questions.size();
    // At least two are needed: the answer below removes one from the request's own card, so 2
    // becomes 1, and the reply is then checked against the question now in front.
    ASSERT_GE(questions, 2U);
    QString reply = assistant.answer(request, QStringLiteral("Запаска есть"));
    EXPECT_EQ(request.card.questions.size(), questions - 1);
    EXPECT_TRUE(reply.contains(request.card.questions.front())) << "the reply asks the next question";
}

TEST_F(AssistantTest, ChatReplyToABreakdownOffersToStartARequest) {
    model::ChatMessage reply = assistant.replyTo(QStringLiteral("Сел аккумулятор"));
    ASSERT_FALSE(reply.actions.isEmpty());
    EXPECT_EQ(reply.actions.front().kind, u"create");
    EXPECT_EQ(reply.actions.front().failureCode, QStringLiteral("dead_battery"));
    EXPECT_TRUE(assistant.replyTo(QStringLiteral("Расскажи анекдот")).actions.isEmpty());
}

}  // namespace
}  // namespace velmora::standin
