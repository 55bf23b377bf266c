#include "model/Model.h"
#include "model/TextBlock.h"
#include "model/TextPool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace velmora::model;
using velmora::model::detail::TextBlock;
using velmora::model::detail::TextPool;

namespace {

QString taken(TextPool& pool, const std::string& text) {
    QString out;
    pool.take(text, out);
    return out;
}

}  // namespace

// The place of a text is found from its length and its ends, so texts that differ only inside
// meet there; each must still read as itself, also once the first one is kept for good.
TEST(TextPool, TextsThatDifferAnywhereReadAsThemselves) {
    for (const std::size_t size : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 63, 64, 65, 80}) {
        TextPool pool;
        const std::string base(size, 'a');
        for (int round = 0; round < 3; ++round) {
            pool.startDocument();
            ASSERT_EQ(taken(pool, base), QString::fromStdString(base)) << size;
            for (std::size_t at = 0; at < size; ++at) {
                std::string other = base;
                other[at] = 'b';
                ASSERT_EQ(taken(pool, other), QString::fromStdString(other)) << size << " at " << at;
                ASSERT_EQ(taken(pool, base), QString::fromStdString(base)) << size << " after " << at;
            }
        }
    }
}

// Once nothing more may be kept, repeated texts are shared within a document and made again for
// the next one, where the same place may now hold another text.
TEST(TextPool, RepeatedTextsReadRightWhenNoneMayBeKept) {
    for (const std::size_t limit : {0, 1, 2}) {
        TextPool pool(limit);
        for (int document = 0; document < 3; ++document) {
            pool.startDocument();
            for (int i = 0; i < 4; ++i) {
                for (const char* text : {"Белый", "jack", "abcdefgh-1-abcdefgh", "abcdefgh-2-abcdefgh"})
                    ASSERT_EQ(taken(pool, text), QString::fromUtf8(text)) << limit << " " << document;
            }
            const std::string own = "документ " + std::to_string(document);
            EXPECT_EQ(taken(pool, own), QString::fromStdString(own));
            EXPECT_EQ(taken(pool, own), QString::fromStdString(own));
        }
    }
}

// A kept text is read over storage the decoder shares: changing what was read must not change it.
TEST(TextPool, TextsReadAgainAreOrdinaryStrings) {
    const QByteArray document = R"(["Пётр","Пётр","Пётр"])";
    QList<QString> first = decode<QList<QString>>(document);
    first[1][0] = u'Ж';
    first[2].append(u'!');
    first[2].squeeze();
    EXPECT_EQ(first, (QList<QString>{"Пётр", "Жётр", "Пётр!"}));

    const QList<QString> again = decode<QList<QString>>(document);
    EXPECT_EQ(again, (QList<QString>{"Пётр", "Пётр", "Пётр"}));
    EXPECT_EQ(QStringView(again[2].utf16()), u"Пётр") << "ends where the text ends";
}

// A short list whose texts are all kept is read whole over the store from its second reading on.
// Lists that share their bytes, their texts in another order or all but one of them must each
// still read as themselves, as must those that are not kept (too long, too many, a text met once).
TEST(TextPool, ListsOfKeptTextsReadAsThemselves) {
    const QString longText(80, u'д');
    const QList<QList<QString>> lists{{"jack", "wrench"},
                                      {"wrench", "jack"},
                                      {"jack", "wrench", "jack"},
                                      {"jack"},
                                      {"ab", "c"},
                                      {"a", "bc"},
                                      {"jack", ""},
                                      {"", "jack"},
                                      {""},
                                      {"Какое колесо?", "Есть запаска?"},
                                      {"a", "b", "c", "d", "e", "f", "g", "h"},
                                      {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
                                      {"jack", longText}};
    for (int round = 0; round < 3; ++round) {
        for (const QList<QString>& list : lists)
            ASSERT_EQ(decode<QList<QString>>(encode(list)), list) << round;
        const QList<QString> once{"jack", QStringLiteral("раз %1").arg(round)};
        ASSERT_EQ(decode<QList<QString>>(encode(once)), once) << round;
    }
}

// A kept list is read over storage the decoder shares: changing what was read must not change it.
TEST(TextPool, KeptListsReadAreOrdinaryLists) {
    const QByteArray document = R"({"make":"Lada","model":"Vesta","color":"Белый","plate":"А123ВС77",)"
                                R"("equipment":["трос","домкрат"]})";
    for (int round = 0; round < 2; ++round)
        decode<VehicleDto>(document);
    VehicleDto changed = decode<VehicleDto>(document);
    changed.equipment[0][0] = u'Т';
    changed.equipment.append("лопата");
    changed.equipment.squeeze();
    EXPECT_EQ(changed.equipment, (QList<QString>{"Трос", "домкрат", "лопата"}));

    const VehicleDto again = decode<VehicleDto>(document);
    EXPECT_EQ(again.equipment, (QList<QString>{"трос", "домкрат"}));
    EXPECT_EQ(QStringView(again.equipment[1].utf16()), u"домкрат") << "ends where the text ends";
}

// Texts kept for good are shared across threads (the stand-in decodes on its worker threads), so
// they must outlive the thread that first read them.
TEST(TextPool, TextsOutliveTheThreadThatReadThem) {
    const QByteArray document =
        R"([{"make":"Lada","model":"Vesta","color":"Белый","plate":"А123ВС77","equipment":["трос"]},)"
        R"({"make":"Lada","model":"Vesta","color":"Белый","plate":"А123ВС77","equipment":["трос"]}])";
    QList<VehicleDto> read;
    std::thread([&] {
        read = decode<QList<VehicleDto>>(document);
        read += decode<QList<VehicleDto>>(document);
    }).join();
    // Memory the thread left is handed out again here, which shows when the texts were freed.
    QList<QString> filler;
    for (int i = 0; i < 1000; ++i)
        filler.append(QString(8, QChar(u'x')));

    ASSERT_EQ(read.size(), 4);
    for (const VehicleDto& vehicle : read) {
        EXPECT_EQ(vehicle.make, "Lada");
        EXPECT_EQ(vehicle.color, "Белый");
        EXPECT_EQ(vehicle.plate, "А123ВС77");
        EXPECT_EQ(vehicle.equipment, QList<QString>{"трос"});
    }
    EXPECT_EQ(decode<QList<VehicleDto>>(document), read.mid(0, 2));
}

// Texts met once are read by the decoder's own UTF-8 reading into a block they share; each must read
// as Qt reads it, at every length around the eight bytes read at once, and in every width of
// character. A leading U+FEFF, which Qt's conversion would drop as a byte order mark, is kept.
TEST(TextBlock, TextsReadAsQtReadsThem) {
    const std::string cases[] = {"a",
                                 "abcdefg",
                                 "abcdefgh",
                                 "abcdefghi",
                                 "abcdefghijklmnopq",
                                 "Пётр",
                                 "Lada Vesta, белый",
                                 "ab€cd",
                                 "路边援助",
                                 "🚗 эвакуатор 🚗",
                                 "\xEF\xBB\xBFначало",
                                 "x\xED\xA0\x80y",
                                 std::string(200, 'z') + "ё",
                                 std::string(600, 'w')};
    TextBlock block;
    for (const std::string& text : cases) {
        QString out;
        block.take(text, out);
        const QString expected = text.starts_with("\xEF\xBB\xBF")
                                     ? u'\uFEFF' + QString::fromUtf8(text.data() + 3, qsizetype(text.size() - 3))
                                     : QString::fromUtf8(text.data(), qsizetype(text.size()));
        EXPECT_EQ(out, expected) << text;
        EXPECT_EQ(out.utf16()[out.size()], u'\0') << "ends where the text ends: " << text;
    }
}

// Many texts fill several blocks; those kept must outlive the blocks' filling and the reader, and a
// text changed must change alone.
TEST(TextBlock, TextsOutliveTheirBlockAndChangeAlone) {
    QList<QString> kept;
    {
        TextBlock block;
        for (int i = 0; i < 5000; ++i) {
            QString out;
            block.take("текст номер " + std::to_string(i), out);
            if (i % 7 == 0)
                kept.append(out);
        }
        kept[1][0] = u'Т';
        kept[2].append(u'!');
    }
    QList<QString> filler;
    for (int i = 0; i < 1000; ++i)
        filler.append(QString(40, QChar(u'x')));
    ASSERT_EQ(kept.size(), 715);
    for (qsizetype at = 0; at < kept.size(); ++at) {
        QString expected = QStringLiteral("текст номер %1").arg(at * 7);
        if (at == 1)
            expected[0] = u'Т';
        if (at == 2)
            expected.append(u'!');
        EXPECT_EQ(kept[at], expected);
    }
    kept.resize(1);
    kept[0].append(QStringLiteral(" и ещё"));
    EXPECT_EQ(kept[0], QStringLiteral("текст номер 0 и ещё"));
}
