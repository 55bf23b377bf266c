/*
 * Checks how one help request becomes the texts, colour and flags of its card in the helper's
 * inbox. The tests up to the last start from one complete sample request, change the fields they
 * are about and compare the resulting row. The knowledge base is optional and serves to turn
 * equipment codes into titles; without it the row is still built. The last test feeds in awkward
 * texts and expects none to come out unbounded.
 */
#include "ui/screens/helper/InboxRow.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "ui/HostileTexts.h"

namespace velmora::ui::screens {
namespace {

using model::ResponseStatus;
using model::Urgency;

// The codes tow_rope and shovel, which a test below asks for, have no entry here.
geo::Knowledge knowledge() {
    geo::Knowledge k;
    k.equipment = {{.code = "cables", .title = "Провода для прикуривания"},
                   {.code = "jack", .title = "Домкрат"},
                   {.code = "compressor", .title = "Компрессор"}};
    return k;
}

// A row of an inbox of its own.
InboxRow inboxRow(const model::RequestDto& request, const std::optional<geo::Knowledge>& knowledge) {
    // The qualified name in the next line is needed: an unqualified call would stop at this
    // two-argument helper, which hides the outer function.
    components::shown::ScreenGlyphs glyphs;
    return screens::inboxRow(request, knowledge, glyphs);
}

// The numbers can be followed into the card line: 3200 m reads as 3,2 км and 480 s, divided by 60,
// as ~8 мин.
model::RequestDto batteryRequest() {
    model::RequestDto r;
    r.id = 42;
    r.state = model::RequestState::OPEN;
    r.roadDistanceM = 3200;
    r.etaS = 480;
    r.rewardRub = 500;
    r.aiCard.title = QStringLiteral("Сел аккумулятор");
    return r;
}

TEST(InboxRow, SumsTheRequestUpInOneLine) {
    const InboxRow row = inboxRow(batteryRequest(), std::nullopt);
    EXPECT_EQ(row.id, 42);
    EXPECT_EQ(row.title, "Сел аккумулятор");
    EXPECT_EQ(row.line, "3,2 км · ~8 мин · 500 ₽");
    EXPECT_EQ(row.stateLabel, "Ищем помощника");
    EXPECT_EQ(row.stateColor, QColor(0x15, 0x65, 0xC0));

    // Missing distance and time each leave a dash in their place, so the line keeps its three
    // parts, while a reward of 0 reads as free.
    model::RequestDto bare = batteryRequest();
    bare.aiCard.title.reset();
    bare.roadDistanceM.reset();
    bare.etaS.reset();
    bare.rewardRub = 0;
    const InboxRow fallback = inboxRow(bare, std::nullopt);
    EXPECT_EQ(fallback.title, "Нужна помощь рядом");
    EXPECT_EQ(fallback.line, "— · — · бесплатно");
    // A title that is present but null still counts as a title; only an absent optional brings the
    // fallback text.
    bare.aiCard.title = QString();
    EXPECT_EQ(inboxRow(bare, std::nullopt).title, "") << "an empty title stays empty";
}

TEST(InboxRow, FlagsOnlyHighUrgency) {
    // Medium, low and absent urgency all give the same empty string, so a card cannot tell them
    // apart.
    const struct {
        std::optional<Urgency> urgency;
        const char* shown;
    } cases[] = {{Urgency::HIGH, "high"}, {Urgency::MEDIUM, ""}, {Urgency::LOW, ""}, {std::nullopt, ""}};
    for (const auto& c : cases) {
        model::RequestDto r = batteryRequest();
        r.aiCard.urgency = c.urgency;
        EXPECT_EQ(inboxRow(r, std::nullopt).urgency, c.shown);
    }
}

TEST(InboxRow, ShowsTheFirstThreeEquipmentCodesByTitleOrAsTheyAre) {
    // An unknown code uses up one of the three places: in the first case compressor has a title
    // but comes fourth, so it is left out although tow_rope has none.
    const struct {
        QStringList needed;
        bool baseLoaded;
        QStringList chips;
    } cases[] = {
        // A code the base does not know keeps its place, as the code itself.
        {{"cables", "tow_rope", "jack", "compressor", "shovel"},
         true,
         {"Провода для прикуривания", "tow_rope", "Домкрат"}},
        {{"cables", "tow_rope", "jack", "compressor"}, false, {"cables", "tow_rope", "jack"}},
        {{"jack"}, true, {"Домкрат"}},
        {{}, true, {}},
    };
    for (const auto& c : cases) {
        model::RequestDto r = batteryRequest();
        r.aiCard.equipmentNeeded = c.needed;
        // Wrapping the base in an optional gives both branches of the conditional one type, to
        // which nullopt converts.
        EXPECT_EQ(inboxRow(r, c.baseLoaded ? std::optional(knowledge()) : std::nullopt).chips, c.chips)
            << c.needed.join(u',').toStdString() << (c.baseLoaded ? " with the base" : " before the base");
    }
}

TEST(InboxRow, MarksAnOwnResponseThatStillStands) {
    // A rejected response still counts as given. Only a withdrawn one is treated like no response
    // at all.
    const struct {
        std::optional<ResponseStatus> own;
        bool responded;
    } cases[] = {
        {ResponseStatus::PENDING, true},    {ResponseStatus::CHOSEN, true}, {ResponseStatus::REJECTED, true},
        {ResponseStatus::WITHDRAWN, false}, {std::nullopt, false},
    };
    for (const auto& c : cases) {
        model::RequestDto r = batteryRequest();
        if (c.own)
            r.myResponse = model::ResponseDto{.status = *c.own};
        EXPECT_EQ(inboxRow(r, std::nullopt).responded, c.responded);
    }
}

TEST(InboxRow, EveryTextFromTheServiceReachesTheCardBounded) {
    for (const auto& hostile : test::hostileTexts()) {
        const InboxRow row = inboxRow(test::requestSaying(hostile.text), std::nullopt);
        // The list holds the offending texts, so empty means a pass. Comparing with a list instead
        // of a size prints them on failure.
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue(row)), QStringList()) << hostile.name;
    }
}

}  // namespace
}  // namespace velmora::ui::screens
