/*
 * Checks the plain functions behind the creation screen with tables of inputs and expected
 * results, needing no repository, service or event loop. They cover the description built from
 * chat lines, the condition for starting an analysis, the line that names equipment, and the
 * reward field. The reward is handled in two steps, tested separately: rewardDigits filters what
 * was typed, then readReward turns the kept digits into roubles or reports that they do not fit.
 */
#include <gtest/gtest.h>

#include "geo/Knowledge.h"
#include "support/QtPrinters.h"
#include "ui/components/ShownText.h"
#include "ui/screens/requester/CreateRules.h"
#include "ui/screens/requester/RewardInput.h"

using namespace velmora;
using namespace velmora::ui::screens;
using namespace Qt::StringLiterals;
namespace components = velmora::ui::components;

namespace {

// The id and actions stay at their defaults, since the description depends on the role and the
// content.
model::ChatMessage said(QString role, QString content) {
    model::ChatMessage m;
    m.role = std::move(role);
    m.content = std::move(content);
    return m;
}

TEST(CreateRules, ChatDescriptionKeepsOnlyTheDriversLinesInOrder) {
    // The user's lines are joined by one line break, with none at the end. A chat without such
    // lines gives an empty string.
    const struct {
        QList<model::ChatMessage> chat;
        QString description;
    } cases[] = {
        {{said("user", "Не заводится"), said("assistant", "Что с фарами?"), said("user", "Фары тусклые")},
         "Не заводится\nФары тусклые"},
        {{said("assistant", "Здравствуйте")}, ""},
        {{}, ""},
        // Only the exact role counts, and a line keeps its own line breaks.
        {{said("User", "нет"), said("user", "две\nстроки")}, "две\nстроки"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chatDescription(c.chat), c.description) << c.description.toStdString();
}

TEST(CreateRules, AnalysisNeedsThreeCharactersAPointAndNothingRunning) {
    // The text is trimmed before it is counted, while spaces inside it count: "  ab  " has two
    // characters and fails, " a b " has three and passes. The ideographic space U+3000 is trimmed
    // like any other. Two cars are four UTF-16 units but two characters, so they fail.
    const struct {
        const char16_t* text;
        bool hasPoint;
        bool busy;
        bool enabled;
    } cases[] = {
        {u"ab", true, false, false},
        {u"abc", true, false, true},
        {u"  ab  ", true, false, false},
        {u" a b ", true, false, true},
        {u"abc", false, false, false},
        {u"abc", true, true, false},
        {u"\u3000ab\t", true, false, false},
        // Three characters, however many UTF-16 units they take.
        {u"🚗🚗", true, false, false},
        {u"🚗🚗🚗", true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canAnalyze(QStringView(c.text), c.hasPoint, c.busy), c.enabled)
            << QString::fromUtf16(c.text).toStdString() << " point " << c.hasPoint << " busy " << c.busy;
    }
}

TEST(CreateRules, EquipmentLineUsesTitlesAndKeepsUnknownCodes) {
    // The base knows "cables" and not "jack", so one shows as its title and the other as its code.
    // An empty list gives no line at all, not a lone heading.
    geo::Knowledge knowledge;
    knowledge.equipment.append(geo::EquipmentItem{.code = "cables", .title = "Провода"});
    EXPECT_EQ(equipmentLine("Понадобится", {"cables", "jack"}, knowledge), "Понадобится: Провода, jack");
    EXPECT_EQ(equipmentLine("Понадобится", {}, knowledge), "");
}

// The service may name codes the base lacks, as many and as long as it likes: each shows as a line,
// and the whole as a paragraph.
TEST(CreateRules, EquipmentLineOfManyOrLongUnknownCodesIsAParagraph) {
    geo::Knowledge knowledge;
    QStringList many;
    for (int i = 0; i < 20000; ++i)
        many << u"code"_s + QString::number(i);
    // Each code is shortened before the codes are joined, so one endless code cannot push "jack"
    // out of the result. The 20000 short codes fail to fit together instead, and the ellipsis that
    // ends the cut text is counted within the paragraph's limit.
    const QString longCode(100000, u'ж');
    const QString ofMany = equipmentLine(u"Понадобится"_s, many, knowledge);
    EXPECT_EQ(ofMany.size(), components::shown::kParagraphChars);
    EXPECT_TRUE(ofMany.startsWith(u"Понадобится: code0, code1, "_s));
    EXPECT_TRUE(ofMany.endsWith(u'…'));
    EXPECT_EQ(equipmentLine(u"Понадобится"_s, {longCode, u"jack"_s}, knowledge),
              u"Понадобится: "_s + components::shown::line(longCode) + u", jack"_s);
}

TEST(RewardInput, KeepsDecimalDigitsOfAnyScriptOnly) {
    // Digits are kept as typed and not converted to ASCII. A minus sign is dropped, so "-5"
    // becomes "5", and fractions or superscripts go too because they are numeric characters but
    // not decimal digits.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"1500", u"1500"}, {u"15a0", u"150"}, {u"1 500 ₽", u"1500"}, {u"-5", u"5"}, {u"½²", u""},
        {u"١٢", u"١٢"},     {u"", u""},        {u"𝟏𝟐", u"𝟏𝟐"},  // mathematical digits lie beyond the basic plane
    };
    for (const auto& [edited, kept] : cases)
        EXPECT_EQ(rewardDigits(QStringView(edited)), QString::fromUtf16(kept))
            << QString::fromUtf16(edited).toStdString();
}

TEST(RewardInput, ReadsWholeRoublesAndRefusesWhatDoesNotFit) {
    // An empty field and a sum that is too large both give no value; tooLarge alone tells them
    // apart, so a caller has to look at it. Zero is a real value. 2147483647 is the largest
    // qint32, and one more must be refused rather than wrap to a negative sum.
    const struct {
        const char16_t* digits;
        std::optional<qint32> rub;
        bool tooLarge;
    } cases[] = {
        {u"", std::nullopt, false},
        {u"0", 0, false},
        {u"000150", 150, false},
        {u"2147483647", 2147483647, false},
        {u"2147483648", std::nullopt, true},
        {u"99999999999999999999999", std::nullopt, true},
        {u"١٥٠٠", 1500, false},
    };
    for (const auto& c : cases) {
        const RewardReading reading = readReward(QStringView(c.digits));
        EXPECT_EQ(reading.rub, c.rub) << QString::fromUtf16(c.digits).toStdString();
        EXPECT_EQ(reading.tooLarge, c.tooLarge) << QString::fromUtf16(c.digits).toStdString();
    }
}

}  // namespace
