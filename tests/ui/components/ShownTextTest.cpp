/*
 * Checks how text is cut down for display: bounded() applies a limit on characters, lines and
 * colour emoji, line() and paragraph() apply preset limits, and whole() tells whether a text would
 * pass through unchanged. Most cases are plain tables of input and expected output. The screen
 * test differs: its calls share one ScreenGlyphs budget that each call draws down, so their order
 * matters.
 */
#include "ui/components/ShownText.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "ui/HostileTexts.h"

namespace velmora::ui::components {
namespace {

using namespace Qt::StringLiterals;

TEST(ShownText, TextsThatFitStayAsTheyAre) {
    // An England flag is U+1F3F4 followed by six tag characters. Tags are format characters in a
    // row, so this case fails if the rule that shortens such runs ever cuts into a real flag.
    const QString england = u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"_s;
    for (const QString& text : {u"Сел аккумулятор, нужен прикуриватель"_s, u"Việt Nam"_s, u"שלום עולם"_s,
                                u"👨‍👩‍👧 семья"_s, england, QString(10, u'я')}) {
        EXPECT_EQ(shown::bounded(text, {.chars = 10 + text.size()}), text);
    }
    EXPECT_EQ(shown::bounded(u"ровно"_s, {.chars = 5}), u"ровно"_s) << "exactly the limit";
}

TEST(ShownText, ALongerTextEndsInAnEllipsisAtTheLimitWithoutSplittingACharacter) {
    // The limit counts whole characters, the ellipsis included, and a surrogate pair is one. With
    // limit 4, "ab" plus one emoji plus the ellipsis makes four characters, although
    // QString::size() would give five.
    const struct {
        QString text;
        qsizetype limit;
        QString shown;
    } cases[] = {
        {u"шестью"_s, 5, u"шест…"_s},
        {u"ab😀😀😀"_s, 4, u"ab😀…"_s},
        {u"😀😀😀😀"_s, 3, u"😀😀…"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown::bounded(c.text, {.chars = c.limit}), c.shown) << c.text.toStdString();
}

TEST(ShownText, ARunOfMarksOrFormatCharactersKeepsOnlyItsFirstFew) {
    const QString marks(shown::kMarksInARow, QChar(0x0301));
    // Marks past the allowed run are dropped without an ellipsis, and the letter "b" starts a new
    // count, so the second full run stays.
    EXPECT_EQ(shown::bounded(u'a' + marks + QChar(0x0301) + QChar(0x0301) + u'b' + marks, {.chars = 100}),
              u'a' + marks + u'b' + marks);
    EXPECT_EQ(shown::bounded(u'a' + QString(50, QChar(0x202E)) + u'b', {.chars = 100}),
              u'a' + QString(shown::kMarksInARow, QChar(0x202E)) + u'b');
}

// A text keeps three colour emoji, or three lines, here; past them it ends in an ellipsis, and a run
// of line breaks keeps one empty line.
TEST(ShownText, ColourEmojiOrLinesPastTheTextsShareEndIt) {
    // The other limits are far above what the cases use, so only the emoji share can cut. A flag
    // is two regional indicators, so two flags cost four and the cut falls inside the second one.
    const shown::Bound threeEmoji{.chars = 100, .lines = 30, .colourGlyphs = 3};
    const shown::Bound threeLines{.chars = 100, .lines = 3};
    const struct {
        const char* name;
        const shown::Bound& bound;
        QString text;
        QString shown;
    } cases[] = {
        {"as many emoji as its share", threeEmoji, u"ок 😀😀😀"_s, u"ок 😀😀😀"_s},
        {"one emoji more", threeEmoji, u"ок 😀😀😀😀 и ещё"_s, u"ок 😀😀😀…"_s},
        {"a flag is two", threeEmoji, u"🇷🇺🇷🇺"_s, u"🇷🇺🇷…"_s},
        {"a skin tone is one more", threeEmoji, u"👍🏽👍🏽"_s, u"👍🏽👍…"_s},
        {"a pictograph asked in colour is one", threeEmoji, u"❤️❤️❤️❤️"_s, u"❤️❤️❤️…"_s},
        {"a keycap is one, its digit plain once past", threeEmoji, u"1️⃣2️⃣3️⃣4️⃣"_s,
         u"1️⃣2️⃣3️⃣4…"_s},
        {"letters, marks and symbols are no emoji", threeEmoji, u"Привет, é ₽ № ©"_s,
         u"Привет, é ₽ № ©"_s},
        {"as many lines as its share", threeLines, u"раз\nдва\nтри"_s, u"раз\nдва\nтри"_s},
        {"one line more", threeLines, u"раз\nдва\nтри\nчетыре"_s, u"раз\nдва\nтри…"_s},
        {"an empty line between paragraphs", threeLines, u"раз\n\nдва"_s, u"раз\n\nдва"_s},
        {"a run of breaks", threeLines, u"раз\n\n\n\n\nдва"_s, u"раз\n\nдва"_s},
        {"a run of carriage returns and line feeds", threeLines, u"раз\r\n\r\n\r\n\r\nдва"_s, u"раз\r\n\r\nдва"_s},
        {"breaks of other kinds", threeLines, u"раз\u2028два\rтри\u2029четыре"_s, u"раз\u2028два\rтри…"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown::bounded(c.text, c.bound), c.shown) << c.name;
        // Collapsing a run of breaks counts as a change too: five breaks become two with no
        // ellipsis, and whole() must still answer false.
        EXPECT_EQ(shown::whole(c.text, c.bound), c.shown == c.text) << c.name;
    }
    EXPECT_EQ(shown::line(u"😀"_s.repeated(100)), u"😀"_s.repeated(shown::kLine.colourGlyphs) + u'…');
    EXPECT_EQ(shown::line(u"раз\nдва\nтри"_s), u"раз\nдва…"_s);
    EXPECT_EQ(shown::paragraph(u'a' + QString(2000, u'\n')), u"a\n\n"_s);
}

// The texts of a list drawn together share what a screen can draw: each takes no more than its own
// share of what is left, and once nothing is, a text ends at its first colour emoji.
TEST(ShownText, TheTextsOfAScreenShareItsColourEmoji) {
    // The first text takes three of the five and leaves two. The plain text takes none, so the
    // third gets two rather than its own three, and its last emoji becomes the ellipsis.
    shown::ScreenGlyphs screen{.left = 5};
    const shown::Bound three{.chars = 100, .lines = 30, .colourGlyphs = 3};
    EXPECT_EQ(shown::bounded(u"😀😀😀😀"_s, three, screen), u"😀😀😀…"_s);
    EXPECT_EQ(shown::bounded(u"без эмодзи"_s, three, screen), u"без эмодзи"_s);
    EXPECT_EQ(shown::bounded(u"а 😀 б 😀 в 😀"_s, three, screen), u"а 😀 б 😀 в …"_s);
    EXPECT_EQ(screen.left, 0);
    EXPECT_EQ(shown::bounded(u"ну 😀"_s, three, screen), u"ну …"_s);
    EXPECT_EQ(shown::bounded(u"без эмодзи"_s, three, screen), u"без эмодзи"_s);
}

TEST(ShownText, EveryHostileFormBecomesALayableTextOfItsKind) {
    for (const auto& hostile : test::hostileTexts()) {
        for (const QString& shownText : {shown::line(hostile.text), shown::paragraph(hostile.text)}) {
            EXPECT_TRUE(test::layableText(shownText)) << hostile.name;
            // first(1) needs a text that is not empty. The check rules out a result that satisfies
            // the layout test merely by dropping the start of the text.
            EXPECT_TRUE(shownText.startsWith(hostile.text.first(1))) << hostile.name;
        }
        EXPECT_LE(shown::line(hostile.text).size(), shown::kLineChars) << hostile.name;
    }
}

}  // namespace
}  // namespace velmora::ui::components
