#include "ui/screens/helper/MeetCode.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace velmora::ui::screens {
namespace {

TEST(MeetCode, KeepsTheFirstFourDecimalDigitsOfAnyScriptAsAscii) {
    const struct {
        QString edited;
        QString code;
    } cases[] = {
        {QStringLiteral("12a34"), QStringLiteral("1234")},
        {QStringLiteral("123456"), QStringLiteral("1234")},
        {QStringLiteral("12345"), QStringLiteral("1234")},     // a fifth digit typed at the end is dropped
        {QStringLiteral("91234"), QStringLiteral("9123")},     // ... one typed in front pushes the last out
        {QStringLiteral("٠١٢٣"), QStringLiteral("0123")},      // Arabic-Indic
        {QStringLiteral("۴۵۶۷"), QStringLiteral("4567")},      // Extended Arabic-Indic (Persian)
        {QStringLiteral("１２３４"), QStringLiteral("1234")},  // full-width
        {QStringLiteral("१२ 34"), QStringLiteral("1234")},     // Devanagari and ASCII mixed, a blank between
        {QString::fromUcs4(U"\U0001D7D8\U0001D7D9\U0001D7DA\U0001D7DB"), QStringLiteral("0123")},  // outside the BMP
        {QStringLiteral("½²³Ⅳ"), QString()},  // numbers that are not decimal digits
        {QStringLiteral(" 1-2-3 "), QStringLiteral("123")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(meetCodeInput(c.edited), c.code) << c.edited.toStdString();
    }
}

}  // namespace
}  // namespace velmora::ui::screens
