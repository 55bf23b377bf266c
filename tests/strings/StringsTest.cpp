/*
 * Checks the strings table itself and the lookups built on it. The table tests walk every row for
 * duplicate keys, readable texts and well-formed placeholders. The Strings tests then fix what get
 * and format return, including for missing keys and for too few or too many arguments. A last test
 * reads the whole table from several threads at once.
 */
#include "strings/StringTable.h"
#include "strings/Strings.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using velmora::Strings;
using velmora::strings::stringTable;

namespace {

// Whether every "%" of a text starts a placeholder that fillPlaceholders reads, numbered from 1
// without a gap: a stray "%" or a skipped number would show in the interface as typed.
bool placeholdersAreWellFormed(const QString& text) {
    static const QRegularExpression placeholder(u"%([1-9][0-9]*)\\$[ds]"_s);
    // A set, since a text may repeat a placeholder: "%1$s %1$s" adds one number here but counts
    // twice in found.
    QSet<int> numbers;
    qsizetype found = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        numbers.insert(match.captured(1).toInt());
        ++found;
    }
    // Each match holds exactly one "%", so a higher count means a stray one: "50% %1$d" has one
    // match but two signs.
    if (found != text.count(u'%'))
        return false;
    // The numbers are distinct and start at 1 or above, so holding 1 up to the set's size rules
    // out gaps. With {1, 3} the size is 2 and the missing 2 fails.
    for (int n = 1; n <= numbers.size(); ++n) {
        if (!numbers.contains(n))
            return false;
    }
    return true;
}

// A second row under a key would never be read. Whether the table holds every key the code asks
// for is KeyUses' check.
TEST(StringTable, HoldsEachKeyOnce) {
    QSet<QString> unique;
    for (const auto& entry : stringTable())
        unique.insert(entry.key.toString());
    // A repeated key is stored once, which makes the set smaller than the table.
    EXPECT_EQ(unique.size(), qsizetype(stringTable().size()));
}

TEST(StringTable, EveryKeyReadsItsOwnRow) {
    // A failed lookup returns the key instead of the text, so a row that cannot be found shows up
    // here as a mismatch.
    for (const auto& entry : stringTable())
        EXPECT_EQ(Strings::get(entry.key.toString()), entry.text) << entry.key.toString().toStdString();
}

TEST(StringTable, TextsFollowTheTableConventions) {
    for (const auto& entry : stringTable()) {
        const QString text = entry.text.toString();
        SCOPED_TRACE(entry.key.toString().toStdString());
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_EQ(text, text.trimmed());
        EXPECT_FALSE(text.endsWith(u'.'));
        EXPECT_TRUE(placeholdersAreWellFormed(text)) << text.toStdString();
    }
}

TEST(Strings, MissingKeyReadsAsTheKeyItself) {
    // Lookup is case-sensitive: the table has appName, and APPNAME still counts as missing. An
    // empty key reads as an empty text.
    for (const QString& key : {u"no.such.key"_s, u""_s, u"equipment.group.winch"_s, u"APPNAME"_s})
        EXPECT_EQ(Strings::get(key), key);
}

TEST(Strings, QuickRepliesSplitIntoFourItems) {
    const QStringList replies = Strings::get(u"talk.quick.helper"_s).split(u'|');
    // An assertion that stops the test, because the next line indexes into the list.
    ASSERT_EQ(replies.size(), 4);
    EXPECT_EQ(replies[1], u"Буду через 5 минут");
}

struct FormatCase {
    const char* name;
    QString actual;
    QString expected;
};

TEST(Strings, FormatFillsPlaceholdersInOrder) {
    // Every actual value is computed while this array is built, before the first comparison. The
    // 64-bit case is 2 to the power of 40, which does not fit in a 32-bit int. Missing arguments
    // leave their placeholder as typed, and surplus ones are ignored.
    const FormatCase cases[] = {
        {"whole number", Strings::format(u"common.rub"_s, 500), u"500 ₽"_s},
        {"negative number", Strings::format(u"common.rub"_s, -5), u"-5 ₽"_s},
        {"64-bit number", Strings::format(u"common.rub"_s, qint64(1) << 40), u"1099511627776 ₽"_s},
        {"unsigned number", Strings::format(u"common.rub"_s, 7u), u"7 ₽"_s},
        {"two strings", Strings::format(u"helper.distance"_s, u"1,5 км"_s, "~7 мин"), u"1,5 км · ~7 мин"_s},
        {"number and string", Strings::format(u"profile.stats"_s, 12, u"4.8"_s), u"Помог 12 раз · рейтинг 4.8"_s},
        {"no arguments", Strings::format(u"steps.more"_s), u"Ещё %1$d"_s},
        {"too few arguments", Strings::format(u"map.nearby.both"_s, 3),
         u"Рядом ждут помощи: 3 · готовы помочь: %2$d"_s},
        {"surplus arguments", Strings::format(u"my.state.responses"_s, 2, 9), u"Откликнулись: 2"_s},
        {"string into %d", Strings::format(u"steps.more"_s, u"два"_s), u"Ещё два"_s},
        {"missing key", Strings::format(u"no.such.key"_s, 1, u"x"_s), u"no.such.key"_s},
        {"argument holding a placeholder", Strings::format(u"helper.distance"_s, u"%2$s"_s, u"x"_s), u"%2$s · x"_s},
        {"argument holding its own placeholder", Strings::format(u"presence.now"_s, u"%1$s"_s), u"Сейчас: %1$s"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(Strings, ConcurrentFirstUseSeesOneCompleteTable) {
    // Sized up front because each thread keeps a reference to its own slot; growing the vector
    // would leave those references dangling.
    std::vector<QString> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] {
            for (const auto& entry : stringTable())
                slot += Strings::get(entry.key.toString());
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& text : seen)
        EXPECT_EQ(text, seen.front());
    // Eight empty strings would also be equal, so this shows that the threads read real texts.
    EXPECT_TRUE(seen.front().contains(u"Вельмора"));
}

}  // namespace
