/*
 * Checks the text rules at their edges: which code points trimming strips, case mappings that
 * change a string's length, the folding of ё, comparison ignoring case, and cuts through
 * characters that take two UTF-16 units. Each test feeds literal strings to free functions and
 * compares whole results, so the tests share no state and run in any order.
 */
#include "model/TextRules.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace velmora::model::text {
namespace {

using namespace Qt::StringLiterals;

QString fromCodePoint(char32_t c) { return QString::fromUcs4(&c, 1); }

TEST(Text, TrimRemovesExactlyTheWhitespaceSet) {
    const char32_t inSet[] = {0x09, 0x0A,   0x0B,   0x0C,   0x0D,   0x1C,   0x1D,   0x1E,   0x1F,   0x20,
                              0xA0, 0x1680, 0x2000, 0x2007, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    // These are neighbours of the set's ranges (0x08, 0x0E, 0x1B, 0x21) and characters easily
    // taken for blanks. U+0085 counts as a space for QChar::isSpace, so QString::trimmed would
    // fail here.
    const char32_t notInSet[] = {0x08, 0x0E, 0x1B, 0x21, 0x85, 0x180E, 0x200B, 0x2060, 0xFEFF, 0x3001};
    for (char32_t c : inSet) {
        const QString blank = fromCodePoint(c);
        EXPECT_TRUE(isWhitespace(c)) << std::hex << unsigned(c);
        // The blank between a and b must survive: trimming works on the ends alone.
        EXPECT_EQ(trim(blank + blank + u"a"_s + blank + u"b"_s + blank), u"a"_s + blank + u"b"_s)
            << std::hex << unsigned(c);
    }
    for (char32_t c : notInSet) {
        const QString other = fromCodePoint(c);
        EXPECT_FALSE(isWhitespace(c)) << std::hex << unsigned(c);
        // The outer spaces go, but trimming stops at the first character outside the set.
        EXPECT_EQ(trim(u" "_s + other + u"a"_s + other + u" "_s), other + u"a"_s + other) << std::hex << unsigned(c);
    }
    EXPECT_EQ(trim(u" \t\u3000 "), QString());
}

TEST(Text, CaseMappingIsFullPerCodePointWithoutContext) {
    struct Case {
        QString text;
        QString upper;
        QString lower;
    };
    // One character may become several: ß gives SS, and İ lower-cases to i plus a combining dot.
    // The last row needs surrogate pairs mapped as one code point.
    const Case cases[] = {
        {u"straße"_s, u"STRASSE"_s, u"straße"_s},
        {u"İstanbul"_s, u"İSTANBUL"_s, u"i\u0307stanbul"_s},
        // Final sigma is a context rule: lower-casing must keep σ at the end of the word.
        {u"ΟΔΟΣ"_s, u"ΟΔΟΣ"_s, u"οδοσ"_s},
        {u"ёлка Ёж"_s, u"ЁЛКА ЁЖ"_s, u"ёлка ёж"_s},
        {u"ﬁ"_s, u"FI"_s, u"ﬁ"_s},
        {u"𐐨𐐀"_s, u"𐐀𐐀"_s, u"𐐨𐐨"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUpper(c.text), c.upper) << c.text.toStdString();
        EXPECT_EQ(toLower(c.text), c.lower) << c.text.toStdString();
    }
}

TEST(Text, SearchKeyFoldsYoAfterLowerCasing) {
    // Lower-casing comes first, so Ё becomes ё and then е; fold alone leaves the capital Ё as it
    // is.
    EXPECT_EQ(searchKey(u"ЁЛКА ёжик"), u"елка ежик"_s);
    EXPECT_EQ(fold(u"Ёё"), u"Ёе"_s);
}

TEST(Text, EqualityIgnoringCaseUsesTheSimpleMapping) {
    struct Case {
        QString a;
        QString b;
        bool equal;
    };
    // The simple mapping is one code point to one, so ß equals ẞ but not SS, and ё stays distinct
    // from е.
    const Case cases[] = {
        {u"LADA"_s, u"lada"_s, true}, {u"ВАЗ"_s, u"ваз"_s, true}, {u"Σ"_s, u"ς"_s, true},
        {u"İ"_s, u"i"_s, true},       {u"ǅ"_s, u"ǆ"_s, true},     {u"ß"_s, u"ẞ"_s, true},
        {u"𐐨"_s, u"𐐀"_s, true},       {u"ß"_s, u"SS"_s, false},   {u"Lad"_s, u"Lada"_s, false},
        {u"ё"_s, u"е"_s, false},      {u"a"_s, QString(), false}, {QString(), QString(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.equal) << c.a.toStdString() << " / " << c.b.toStdString();
        EXPECT_EQ(equalsIgnoringCase(c.b, c.a), c.equal) << c.b.toStdString() << " / " << c.a.toStdString();
    }
}

TEST(Text, LengthsAndCutsCountCodePoints) {
    // Four UTF-16 units but three code points: a cut at 2 must keep both halves of the pair.
    const QString text = u"a𐐨b"_s;
    EXPECT_EQ(length(text), 3);
    EXPECT_EQ(left(text, 1), u"a"_s);
    EXPECT_EQ(left(text, 2), u"a𐐨"_s);
    EXPECT_EQ(left(text, 10), text);
    EXPECT_EQ(left(text, 0), QString());
}

}  // namespace
}  // namespace velmora::model::text
