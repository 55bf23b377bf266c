/*
 * Checks helperCard, which turns a request and the reference base, if there is one, into the texts
 * and flags a helper sees. The tests build a RequestDto, change the few fields in question and
 * compare the resulting card; neither a service nor an event loop is involved. A card is a value
 * made at the time of the call, so after a change to the request it has to be built again.
 */
#include "ui/screens/helper/HelperCard.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "ui/HostileTexts.h"

namespace velmora::ui::screens {
namespace {

using model::RequestState;

model::RequestDto requestFromAnna() {
    model::RequestDto r;
    r.id = 42;
    r.state = RequestState::OPEN;
    r.description = QStringLiteral("Не заводится");
    r.requesterName = QStringLiteral("Анна");
    r.vehicle = {.make = "Lada", .model = "Vesta", .color = "белый", .plate = "А123ВС77"};
    return r;
}

// Builds the card without a reference base, so codes stay codes.
HelperCard cardOf(const model::RequestDto& r) { return helperCard(r, std::nullopt, QStringLiteral("https://t.me/")); }

TEST(HelperCard, HeaderShowsTitleRewardDistanceAndEveryUrgency) {
    model::RequestDto r = requestFromAnna();
    r.rewardRub = 0;
    r.aiCard.urgency = model::Urgency::LOW;
    // Four codes for three chips: the list is cut after the third, and "compressor" does not show,
    // with or without the base.
    r.aiCard.equipmentNeeded = {"cables", "jack", "tow_rope", "compressor"};
    HelperCard card = cardOf(r);
    EXPECT_EQ(card.title, "Нужна помощь рядом");
    EXPECT_EQ(card.reward, "бесплатно");
    EXPECT_EQ(card.distance, "— · —");
    EXPECT_EQ(card.urgency, "low");
    EXPECT_EQ(card.chips, (QStringList{"cables", "jack", "tow_rope"}))
        << "the codes themselves before the base is known";
    geo::Knowledge base;
    base.equipment = {{.code = "jack", .title = "Домкрат"}};
    EXPECT_EQ(helperCard(r, base, QStringLiteral("https://t.me/")).chips,
              (QStringList{"cables", "Домкрат", "tow_rope"}))
        << "a code the base does not know stays in its place";
    // card still dates from before the point became exact; the rebuilt one zooms in from 13 to 15.
    EXPECT_EQ(card.zoom, 13.0);
    r.pointIsExact = true;
    r.aiCard.title = QStringLiteral("Сел аккумулятор");
    r.rewardRub = 700;
    card = cardOf(r);
    EXPECT_EQ(card.zoom, 15.0);
    EXPECT_EQ(card.title, "Сел аккумулятор");
    EXPECT_EQ(card.reward, "700 ₽");
}

// Only an empty description hides the requester; a single space is not trimmed away and counts as
// text.
TEST(HelperCard, RequesterShowsOnlyWithADescription) {
    const struct {
        QString description;
        bool shown;
    } cases[] = {{QStringLiteral("Пробил колесо"), true}, {QStringLiteral(" "), true}, {QString(), false}};
    for (const auto& c : cases) {
        model::RequestDto r = requestFromAnna();
        r.description = c.description;
        EXPECT_EQ(cardOf(r).showRequester, c.shown) << c.description.toStdString();
    }
}

TEST(HelperCard, VehicleLineNamesTheOctaneWhenKnown) {
    model::RequestDto r = requestFromAnna();
    EXPECT_EQ(cardOf(r).vehicleLine, "Lada Vesta, белый А123ВС77");
    r.vehicle.octane = 95;
    EXPECT_EQ(cardOf(r).vehicleLine, "Lada Vesta, белый А123ВС77, АИ-95");
}

// A review needs all three at once: the state DONE, the chosen helper and no review so far; rows
// two to four each drop one of them. The closing line adds the outcome to a done request or the
// reason to a cancelled one, with the code "changed" turned into its text, and without either it
// ends after the state.
TEST(HelperCard, ClosingBlockReviewsOnlyADoneRequestOfTheChosenHelperNotYetReviewed) {
    const struct {
        RequestState state;
        bool chosenHelper;
        bool reviewed;
        std::optional<model::Outcome> outcome;
        std::optional<QString> reason;
        bool review;
        const char* line;
    } cases[] = {
        {RequestState::DONE, true, false, model::Outcome::HELPED, {}, true, "Закрыта · Помогли"},
        {RequestState::DONE, true, true, model::Outcome::HELPED, {}, false, "Закрыта · Помогли"},
        {RequestState::DONE, false, false, std::nullopt, {}, false, "Закрыта"},
        {RequestState::SOLVED_REMOTELY, true, false, model::Outcome::SOLVED_REMOTELY, {}, false, "Решено без выезда"},
        {RequestState::EXPIRED, false, false, model::Outcome::EXPIRED, {}, false, "Никто не откликнулся"},
        {RequestState::CANCELLED, true, false, model::Outcome::CANCELLED, QStringLiteral("changed"), false,
         "Отменена · Передумал"},
        {RequestState::CANCELLED, false, false, model::Outcome::CANCELLED, std::nullopt, false, "Отменена"},
    };
    for (const auto& c : cases) {
        model::RequestDto r = requestFromAnna();
        r.state = c.state;
        r.isChosenHelper = c.chosenHelper;
        r.myReviewGiven = c.reviewed;
        r.outcome = c.outcome;
        r.cancelReason = c.reason;
        const HelperCard card = cardOf(r);
        EXPECT_EQ(card.phase, HelperPhase::Closing);
        EXPECT_EQ(card.showReview, c.review) << model::db(c.state).toStdString();
        EXPECT_EQ(card.closingLine, c.line);
    }
}

TEST(HelperCard, ConversationOnlyForTheChosenHelper) {
    model::RequestDto r = requestFromAnna();
    r.state = RequestState::CHOSEN;
    // The state alone is not enough: until isChosenHelper is set, this is a trip of someone else
    // and the label speaks of them.
    EXPECT_FALSE(cardOf(r).showTalk);
    EXPECT_EQ(cardOf(r).stateLabel, "Помощник едет");
    r.isChosenHelper = true;
    EXPECT_TRUE(cardOf(r).showTalk);
    EXPECT_EQ(cardOf(r).stateLabel, "Вы едете");
}

TEST(HelperCard, EveryTextFromTheServiceReachesTheViewBounded) {
    for (const auto& hostile : test::hostileTexts()) {
        const model::RequestDto r = test::requestSaying(hostile.text);
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue(cardOf(r))), QStringList()) << hostile.name;
        geo::Knowledge base;
        // Code and title hold the same text, so a code found in the base brings in a title just as
        // hostile.
        base.equipment = {{.code = hostile.text, .title = hostile.text}};
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue(helperCard(r, base, QStringLiteral("https://t.me/")))),
                  QStringList())
            << hostile.name << ", titles from the reference base";
    }
}

}  // namespace
}  // namespace velmora::ui::screens
