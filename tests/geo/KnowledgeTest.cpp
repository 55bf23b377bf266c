#include "geo/Knowledge.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace velmora::geo {
namespace {

using namespace Qt::StringLiterals;

FailureType failure(const QString& code, const QString& title, QList<QString> phrases, QList<QString> types = {}) {
    return FailureType{.code = code, .title = title, .phrases = std::move(phrases), .types = std::move(types)};
}

class FailureSearch : public testing::Test {
protected:
    FailureSearch() {
        base.failures = {
            failure(u"start"_s, u"Не заводится двигатель"_s, {u"не крутит"_s, u"стартер щёлкает"_s}),
            failure(u"tire"_s, u"Прокол колеса"_s, {u"прокол шины"_s, u"спустило колесо"_s}, {u"car"_s, u"truck"_s}),
            failure(u"chain"_s, u"Слетела цепь"_s, {u"цепь порвалась"_s}, {u"moto"_s}),
            failure(u"fuel"_s, u"Кончилось топливо"_s, {u"пустой бак"_s, u"Ёлки, бензин кончился"_s}),
            failure(u"wheel"_s, u"Колесо отвалилось"_s, {}),
        };
        // An exact copy of the first entry.
        base.failures.append(base.failures.front());
    }

    QStringList codes(const QString& query, const std::optional<QString>& vehicleType) const {
        QStringList result;
        for (const FailureType& f : base.searchFailures(query, vehicleType))
            result.append(f.code);
        return result;
    }

    Knowledge base;
};

TEST_F(FailureSearch, FiltersByVehicleTypeAndOrdersTitleHitsBeforePhraseHits) {
    struct Case {
        QString query;
        std::optional<QString> vehicleType;
        QStringList expected;
    };
    const Case cases[] = {
        // A blank query gives the whole pool, repeats included.
        {QString(), std::nullopt, {u"start"_s, u"tire"_s, u"chain"_s, u"fuel"_s, u"wheel"_s, u"start"_s}},
        {u" \t\u3000"_s, u"car"_s, {u"start"_s, u"tire"_s, u"fuel"_s, u"wheel"_s, u"start"_s}},
        {QString(), u"moto"_s, {u"start"_s, u"chain"_s, u"fuel"_s, u"wheel"_s, u"start"_s}},
        // Case, blanks around the query and "ё" do not matter; the copy stands once.
        {u"  НЕ ЗАВОДИТСЯ\n"_s, std::nullopt, {u"start"_s}},
        {u"щелкает"_s, std::nullopt, {u"start"_s}},
        {u"ЕЛКИ"_s, std::nullopt, {u"fuel"_s}},
        {u"ёлки"_s, std::nullopt, {u"fuel"_s}},
        // A phrase hit earlier in the list still comes after a title hit.
        {u"колесо"_s, std::nullopt, {u"wheel"_s, u"tire"_s}},
        // Found by title and by phrase: once, among the title hits.
        {u"прокол"_s, std::nullopt, {u"tire"_s}},
        // The type filter holds even when the title matches, and is compared exactly.
        {u"цепь"_s, u"moto"_s, {u"chain"_s}},
        {u"цепь"_s, u"car"_s, {}},
        {u"прокол"_s, u"truck"_s, {u"tire"_s}},
        {u"прокол"_s, u"CAR"_s, {}},
        {u"колесо"_s, u"moto"_s, {u"wheel"_s}},
        // The text must contain the whole query, not the other way round.
        {u"пустой бак совсем"_s, std::nullopt, {}},
        {u"двигатель не заводится"_s, std::nullopt, {}},
        {u"нет такого"_s, std::nullopt, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(c.query, c.vehicleType), c.expected)
            << c.query.toStdString() << " / " << c.vehicleType.value_or(u"none"_s).toStdString();
}

TEST_F(FailureSearch, EntriesThatDifferOnlyInUnreadFieldsAreBothKept) {
    FailureType variant = base.failures.front();
    variant.needsTow = true;
    base.failures.append(variant);
    const QList<FailureType> hits = base.searchFailures(u"заводится", std::nullopt);
    ASSERT_EQ(hits.size(), 2);
    EXPECT_FALSE(hits[0].needsTow);
    EXPECT_TRUE(hits[1].needsTow);
}

// What the base holds as it arrives is what a user can find: a phrase or a title is never shown
// shortened to the search, however long or however many marks it stacks.
TEST(ArrivedKnowledge, SearchFindsALongOrMarkedPhraseOrTitleByItsLastWords) {
    const QString longPhrase =
        u"машина не заводится после ночи на морозе, на приборной панели горит лампа "
        u"аккумулятора, стартер молчит, и лишь щёлкает реле под капотом"_s;
    const QString zalgo = u"Ко"_s + QString(12, QChar(0x0301)) + u"лесо"_s;
    Knowledge base;
    base.failures = {
        failure(u"battery"_s, u"Сел аккумулятор"_s, {u"не заводится"_s, longPhrase}),
        failure(u"long"_s, u"Стучит "_s + QString(150, u'и') + u" в подвеске"_s, {}),
        failure(u"zalgo"_s, zalgo, {zalgo}),
    };
    const Knowledge arrived = shownKnowledge(base);
    const struct {
        QString query;
        QString code;
    } cases[] = {
        {u"реле под капотом"_s, u"battery"_s},
        {longPhrase, u"battery"_s},
        {u"в подвеске"_s, u"long"_s},
        {zalgo, u"zalgo"_s},
    };
    for (const auto& c : cases) {
        const QList<FailureType> found = arrived.searchFailures(c.query, std::nullopt);
        ASSERT_EQ(found.size(), 1) << c.query.toStdString();
        EXPECT_EQ(found.front().code, c.code) << c.query.toStdString();
    }
}

TEST(KnowledgeLookup, FailureGivesTheFirstWithTheExactCode) {
    Knowledge base;
    base.failures = {failure(u"tire"_s, u"Прокол"_s, {}), failure(u"tire"_s, u"Второй"_s, {})};
    EXPECT_FALSE(base.failure(std::nullopt));
    EXPECT_FALSE(base.failure(u"none"_s));
    EXPECT_FALSE(base.failure(u"TIRE"_s));
    ASSERT_TRUE(base.failure(u"tire"_s));
    EXPECT_EQ(base.failure(u"tire"_s)->title, u"Прокол"_s);
}

TEST(KnowledgeLookup, EquipmentTitleFallsBackToTheCode) {
    Knowledge base;
    base.equipment = {{.code = u"rope"_s, .title = u"Трос"_s},
                      {.code = u"jack"_s, .title = u"Домкрат"_s},
                      {.code = u"rope"_s, .title = u"Второй трос"_s}};
    EXPECT_EQ(base.equipmentTitle(u"rope"), u"Трос"_s);
    EXPECT_EQ(base.equipmentTitle(u"jack"), u"Домкрат"_s);
    EXPECT_EQ(base.equipmentTitle(u"Rope"), u"Rope"_s);
    EXPECT_EQ(base.equipmentTitle(u"winch"), u"winch"_s);
    EXPECT_EQ(base.equipmentTitle(u""), QString());
}

}  // namespace
}  // namespace velmora::geo
