#include "ui/components/ShownText.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "ui/HostileTexts.h"

namespace velmora::ui::components {
namespace {

using namespace Qt::StringLiterals;

TEST(ShownText, TextsThatFitStayAsTheyAre) {
    const QString england = u"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"_s;
    for (const QString& text : {u"Сел аккумулятор, нужен прикуриватель"_s, u"Việt Nam"_s, u"שלום עולם"_s,
                                u"👨‍👩‍👧 семья"_s, england, QString(10, u'я')}) {
        EXPECT_EQ(shown::bounded(text, 10 + text.size()), text);
    }
    EXPECT_EQ(shown::bounded(u"ровно"_s, 5), u"ровно"_s) << "exactly the limit";
}

TEST(ShownText, ALongerTextEndsInAnEllipsisAtTheLimitWithoutSplittingACharacter) {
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
        EXPECT_EQ(shown::bounded(c.text, c.limit), c.shown) << c.text.toStdString();
}

TEST(ShownText, ARunOfMarksOrFormatCharactersKeepsOnlyItsFirstFew) {
    const QString marks(shown::kMarksInARow, QChar(0x0301));
    EXPECT_EQ(shown::bounded(u'a' + marks + QChar(0x0301) + QChar(0x0301) + u'b' + marks, 100),
              u'a' + marks + u'b' + marks);
    EXPECT_EQ(shown::bounded(u'a' + QString(50, QChar(0x202E)) + u'b', 100),
              u'a' + QString(shown::kMarksInARow, QChar(0x202E)) + u'b');
}

TEST(ShownText, EveryHostileFormBecomesALayableTextOfItsKind) {
    for (const auto& hostile : test::hostileTexts()) {
        for (const QString& shownText : {shown::line(hostile.text), shown::paragraph(hostile.text)}) {
            EXPECT_TRUE(test::layableText(shownText)) << hostile.name;
            EXPECT_TRUE(shownText.startsWith(hostile.text.first(1))) << hostile.name;
        }
        EXPECT_LE(shown::line(hostile.text).size(), shown::kLineChars) << hostile.name;
    }
}

}  // namespace
}  // namespace velmora::ui::components
