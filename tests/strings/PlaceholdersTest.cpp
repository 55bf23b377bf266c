/*
 * Holds fillPlaceholders to a table of texts, arguments and expected results, where a placeholder
 * that is malformed or has no argument must come through unchanged.
 */
#include "strings/Placeholders.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using velmora::strings::fillPlaceholders;

namespace {

struct FillCase {
    const char* name;
    QString text;
    QStringList args;
    QString expected;
};

TEST(FillPlaceholders, ReplacesOnlyWellFormedPositionsThatHaveArguments) {
    const QStringList ten = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s, u"i"_s, u"j"_s};
    // In "%%1$d" the first "%" is plain text and "%1$d" is filled, which leaves "%x". In the
    // rescanning case each argument looks like the other's placeholder, so a second pass over the
    // result would change it. "%10$s" takes the tenth argument, "j", and is never read as position
    // 1 followed by a zero.
    const FillCase cases[] = {
        {"every occurrence", u"%1$s-%1$d-%1$s"_s, {u"x"_s}, u"x-x-x"_s},
        {"two-digit position", u"%10$s %1$s"_s, ten, u"j a"_s},
        {"two-digit position without its argument", u"%10$s %1$s"_s, {u"a"_s}, u"%10$s a"_s},
        {"out of order", u"%2$s, %1$s"_s, {u"x"_s, u"y"_s}, u"y, x"_s},
        {"leading zero", u"%01$d"_s, {u"x"_s}, u"%01$d"_s},
        {"position zero", u"%0$d"_s, {u"x"_s}, u"%0$d"_s},
        {"other letter", u"%1$x %1$D"_s, {u"x"_s}, u"%1$x %1$D"_s},
        {"no escapes", u"%%1$d"_s, {u"x"_s}, u"%x"_s},
        {"cut short", u"50% %1$ %1"_s, {u"x"_s}, u"50% %1$ %1"_s},
        {"huge position", u"%99999999999999999999$s"_s, {u"x"_s}, u"%99999999999999999999$s"_s},
        {"argument never rescanned", u"%1$s|%2$s"_s, {u"%2$s"_s, u"%1$s"_s}, u"%2$s|%1$s"_s},
        {"empty argument", u"[%1$s]"_s, {u""_s}, u"[]"_s},
        {"no placeholders", u"Готово"_s, {u"x"_s}, u"Готово"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillPlaceholders(c.text, c.args), c.expected) << c.name;
}

}  // namespace
