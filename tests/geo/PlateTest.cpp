/*
 * Checks two plate formats: the standard one through normalize and isValid, and a looser one
 * through normalizeOther and isValidOther. Tables pair typed text with its normalized form, and
 * the validator gets the expected form rather than the normalizer's output, so a fault in one
 * function does not hide in the other. Normalizing does not refuse anything here: text that cannot
 * be a plate still has a defined result, and the validator turns it down. The validators do no
 * clean-up of their own, so normalizing has to come first.
 */
#include "geo/Plate.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace velmora::geo {
namespace {

using namespace Qt::StringLiterals;

// The flag belongs to the normalized text, not to the given one: "a 123 bc 77" becomes a valid
// plate only after conversion.
struct PlateCase {
    QString given;
    QString normalized;
    bool valid;
};

TEST(Plate, NormalizeBringsStandardPlatesToCyrillicForm) {
    // Blanks and ASCII hyphens vanish, while an en dash or full-width digits stay in the text and
    // make it invalid. The last digits may be 01, 77, 100 or 199 but not 00, 012 or 1000; the
    // middle number may be 000.
    const PlateCase cases[] = {
        {u"a 123 bc 77"_s, u"А123ВС77"_s, true},
        {u"х-777-хх-199"_s, u"Х777ХХ199"_s, true},
        {u"А123ВС01"_s, u"А123ВС01"_s, true},
        {u"А123ВС100"_s, u"А123ВС100"_s, true},
        {u"А000АА77"_s, u"А000АА77"_s, true},
        {u"\u00A0А123ВС77\u3000"_s, u"А123ВС77"_s, true},
        {u"А123ВС00"_s, u"А123ВС00"_s, false},
        {u"А123ВС012"_s, u"А123ВС012"_s, false},
        {u"A123BC1000"_s, u"А123ВС1000"_s, false},
        {u"D123BC77"_s, u"D123ВС77"_s, false},
        {u"А123ВС\u201377"_s, u"А123ВС\u201377"_s, false},
        {u"А123ВС\uFF17\uFF17"_s, u"А123ВС\uFF17\uFF17"_s, false},
        {u"Б123ВС77"_s, u"Б123ВС77"_s, false},
        {QString(), QString(), false},
    };
    for (const PlateCase& c : cases) {
        EXPECT_EQ(Plate::normalize(c.given), c.normalized) << c.given.toStdString();
        EXPECT_EQ(Plate::isValid(c.normalized), c.valid) << c.normalized.toStdString();
    }
}

TEST(Plate, EveryLatinLookAlikeBecomesItsCyrillicLetterInEitherCase) {
    const std::pair<char16_t, char16_t> lookAlikes[] = {
        {u'A', u'\u0410'}, {u'B', u'\u0412'}, {u'E', u'\u0415'}, {u'K', u'\u041A'},
        {u'M', u'\u041C'}, {u'H', u'\u041D'}, {u'O', u'\u041E'}, {u'P', u'\u0420'},
        {u'C', u'\u0421'}, {u'T', u'\u0422'}, {u'Y', u'\u0423'}, {u'X', u'\u0425'},
    };
    // Starts with 26 letters and loses one per pair, so a pair missing from the table or entered
    // twice leaves more than 14.
    QString others = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
    for (const auto& [latin, cyrillic] : lookAlikes) {
        const QString upper(QChar{latin});
        const QString lower = upper.toLower();
        const QString expected(QChar{cyrillic});
        for (const QString& typed : {upper, lower}) {
            EXPECT_EQ(Plate::normalize(typed), expected) << typed.toStdString();
            // Puts the letter in the three letter positions at once: "a" gives "a123aa77", which
            // must come out as a valid plate.
            const QString plate = Plate::normalize(typed + u"123"_s + typed + typed + u"77"_s);
            EXPECT_EQ(plate, expected + u"123"_s + expected + expected + u"77"_s);
            EXPECT_TRUE(Plate::isValid(plate)) << plate.toStdString();
        }
        EXPECT_EQ(Plate::normalize(expected.toLower()), expected);
        others.remove(upper);
    }
    // The fourteen Latin letters without a look-alike stay Latin, upper-cased.
    ASSERT_EQ(others.size(), 14);
    EXPECT_EQ(Plate::normalize(others.toLower()), others);
}

TEST(Plate, IsValidMatchesTheWholeTextOnly) {
    const QString rejected[] = {
        u"А123ВС77\n"_s,  // "$" alone would accept a trailing line break
        u"\nА123ВС77"_s, u"XА123ВС77"_s, u"А123ВС777X"_s,
        u"A123BC77"_s,  // Latin look-alikes are not the standard form
        u"а123вс77"_s,  // no case folding
        u"А١٢٣ВС77"_s,  // Arabic-Indic digits
    };
    for (const QString& text : rejected)
        EXPECT_FALSE(Plate::isValid(text)) << text.toStdString();
    EXPECT_TRUE(Plate::isValid(u"А123ВС777"_s));
}

TEST(Plate, NormalizeOtherUpperCasesTrimsAndJoinsAsciiBlankRuns) {
    // Inner blank runs shrink to one space here instead of vanishing, and hyphens stay, though not
    // at either end. Upper-casing may lengthen the text, as ß becomes SS. Twelve characters pass
    // and thirteen do not.
    const PlateCase cases[] = {
        {u"  ab 12\t\t34 "_s, u"AB 12 34"_s, true},
        {u"12-34 мок"_s, u"12-34 МОК"_s, true},
        {u"1234"_s, u"1234"_s, true},
        {u"ёж 12"_s, u"ЁЖ 12"_s, true},
        {u"straße 12"_s, u"STRASSE 12"_s, true},
        {u"ab\r\n\v\f12"_s, u"AB 12"_s, true},
        {u"ABCD"_s, u"ABCD"_s, false},
        {u"A1"_s, u"A1"_s, false},
        {u"ABCDEFGHIJK12"_s, u"ABCDEFGHIJK12"_s, false},
        {u"ABCDEFGHIJ12"_s, u"ABCDEFGHIJ12"_s, true},
        {u"-123"_s, u"-123"_s, false},
        {u"123-"_s, u"123-"_s, false},
        {u"AB\u00A012"_s, u"AB\u00A012"_s, false},
        {u"AB\u3000\u300012"_s, u"AB\u3000\u300012"_s, false},
        {u"AB 12\n"_s, u"AB 12"_s, true},
        {QString(), QString(), false},
    };
    for (const PlateCase& c : cases) {
        EXPECT_EQ(Plate::normalizeOther(c.given), c.normalized) << c.given.toStdString();
        EXPECT_EQ(Plate::isValidOther(c.normalized), c.valid) << c.normalized.toStdString();
    }
}

TEST(Plate, IsValidOtherNeedsAnAsciiDigitAndTheWholeText) {
    const QString rejected[] = {
        u"AB 12\n"_s,
        u"ab 12"_s,
        u"AB \uFF11\uFF12"_s,
        u"ÄB 12"_s,
    };
    for (const QString& text : rejected)
        EXPECT_FALSE(Plate::isValidOther(text)) << text.toStdString();
}

}  // namespace
}  // namespace velmora::geo
