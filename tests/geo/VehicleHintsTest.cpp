/*
 * Pins the built-in suggestions for vehicle makes, models and colours, and the lookups over them.
 * A make name leads to its model list and a colour name to its hex value, both by whole name,
 * while matches() ranks whatever candidate list it is given by a partial query. The expected data
 * is written out here, so a change to the built-in lists needs the same change in these tests. One
 * test looks at how the model table is first built and depends on no earlier lookup having
 * happened in its process.
 */
#include "geo/VehicleHints.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QThread>

#include <memory>
#include <vector>

namespace velmora::geo {
namespace {

using namespace Qt::StringLiterals;

// The loop over the makes unpacks this by position, so the order of the two fields matters.
struct MakeCount {
    QString make;
    qsizetype models;
};

// The order of rows counts, because the names are later compared with makes() as a list. The list
// is static so that the returned reference stays valid after the call.
const QList<MakeCount>& expectedMakes() {
    static const QList<MakeCount> makes{
        {u"Lada"_s, 18},
        {u"ВАЗ"_s, 27},
        {u"Kia"_s, 37},
        {u"Hyundai"_s, 47},
        {u"Toyota"_s, 64},
        {u"Haval"_s, 24},
        {u"Chery"_s, 39},
        {u"Geely"_s, 40},
        {u"Volkswagen"_s, 56},
        {u"Skoda"_s, 21},
        {u"Renault"_s, 62},
        {u"Nissan"_s, 81},
        {u"Mitsubishi"_s, 36},
        {u"Mazda"_s, 36},
        {u"Ford"_s, 60},
        {u"Chevrolet"_s, 53},
        {u"Mercedes-Benz"_s, 50},
        {u"BMW"_s, 42},
        {u"Audi"_s, 42},
        {u"Lexus"_s, 18},
        {u"Honda"_s, 56},
        {u"Subaru"_s, 23},
        {u"Suzuki"_s, 32},
        {u"Opel"_s, 34},
        {u"Peugeot"_s, 44},
        {u"Citroen"_s, 40},
        {u"Daewoo"_s, 8},
        {u"УАЗ"_s, 12},
        {u"ГАЗ"_s, 51},
        {u"Москвич"_s, 18},
        {u"ЗАЗ"_s, 10},
        {u"ИЖ"_s, 6},
        {u"Exeed"_s, 6},
        {u"Omoda"_s, 5},
        {u"Jaecoo"_s, 4},
        {u"Jetour"_s, 6},
        {u"Tank"_s, 4},
        {u"Changan"_s, 12},
        {u"JAC"_s, 8},
        {u"Belgee"_s, 3},
        {u"Tenet"_s, 3},
        {u"Solaris"_s, 3},
        {u"Kaiyi"_s, 4},
        {u"Livan"_s, 4},
        {u"Great Wall"_s, 9},
        {u"BYD"_s, 23},
        {u"Zeekr"_s, 5},
        {u"Li Auto"_s, 7},
        {u"Voyah"_s, 4},
        {u"Evolute"_s, 4},
        {u"Hongqi"_s, 16},
        {u"GAC"_s, 6},
        {u"Dongfeng"_s, 18},
        {u"FAW"_s, 28},
        {u"Knewstar"_s, 1},
        {u"Datsun"_s, 2},
        {u"Ravon"_s, 4},
        {u"ТагАЗ"_s, 5},
        {u"SsangYong"_s, 14},
        {u"Infiniti"_s, 16},
        {u"Volvo"_s, 40},
        {u"Land Rover"_s, 8},
        {u"Jeep"_s, 14},
        {u"Porsche"_s, 11},
        {u"Mini"_s, 10},
        {u"Tesla"_s, 8},
        {u"Genesis"_s, 14},
        {u"КАМАЗ"_s, 8},
        {u"МАЗ"_s, 5},
        {u"ПАЗ"_s, 3},
        {u"Scania"_s, 8},
        {u"MAN"_s, 4},
        {u"DAF"_s, 4},
        {u"Iveco"_s, 4},
        {u"Fiat"_s, 50},
        {u"Chrysler"_s, 29},
        {u"Dodge"_s, 27},
        {u"Cadillac"_s, 25},
        {u"GMC"_s, 9},
        {u"Ram"_s, 7},
        {u"Jaguar"_s, 12},
        {u"Alfa Romeo"_s, 28},
        {u"Seat"_s, 18},
        {u"MG"_s, 31},
        {u"Isuzu"_s, 31},
        {u"Daihatsu"_s, 34},
        {u"Smart"_s, 4},
        {u"Acura"_s, 18},
        {u"Lincoln"_s, 19},
        {u"Maserati"_s, 11},
        {u"Bentley"_s, 7},
        {u"Aston Martin"_s, 24},
        {u"Ferrari"_s, 25},
        {u"Lamborghini"_s, 20},
        {u"Rolls-Royce"_s, 15},
    };
    return makes;
}

// Adding a model means raising its make's count and the total; adding a make also needs a row at
// the matching position.
TEST(VehicleHints, EveryMakeHasItsStatedNumberOfModels) {
    QStringList names;
    qsizetype total = 0;
    for (const auto& [make, count] : expectedMakes()) {
        names.append(make);
        const QStringList models = VehicleHints::modelsFor(make);
        EXPECT_EQ(models.size(), count) << make.toStdString();
        // A set drops repeats, so it comes out smaller than the list when a model is entered twice
        // under one make.
        EXPECT_EQ(QSet<QString>(models.begin(), models.end()).size(), models.size()) << make.toStdString();
        for (const QString& model : models)
            EXPECT_TRUE(!model.isEmpty() && model.trimmed() == model) << make.toStdString();
        // Adds the sizes actually returned, not the stated counts, so the final figure is a check
        // on the data itself.
        total += models.size();
    }
    EXPECT_EQ(VehicleHints::makes(), names);
    EXPECT_EQ(total, 1996);
}

// Spells out names and order, where the count test would accept a misspelt or moved model. 2107,
// 2110 and 2114 stand under both makes: a model may not repeat within a make, but may across
// makes.
TEST(VehicleHints, TheFirstTwoMakesHoldTheirModelsInOrder) {
    EXPECT_EQ(VehicleHints::modelsFor(u"Lada"),
              (QStringList{u"Granta"_s, u"Vesta"_s, u"Largus"_s, u"Niva Legend"_s, u"Niva Travel"_s, u"XRAY"_s,
                           u"Priora"_s, u"Kalina"_s, u"Iskra"_s, u"Aura"_s, u"4x4"_s, u"2107"_s, u"2110"_s, u"2114"_s,
                           u"Azimut"_s, u"Ellada"_s, u"Vesta SW"_s, u"X Cross 5"_s}));
    EXPECT_EQ(VehicleHints::modelsFor(u"ВАЗ"),
              (QStringList{u"2101"_s,        u"2102"_s,         u"2103"_s,        u"2104"_s,        u"2105"_s,
                           u"2106"_s,        u"2107"_s,         u"2108"_s,        u"2109"_s,        u"21099"_s,
                           u"2110"_s,        u"2111"_s,         u"2112"_s,        u"2113"_s,        u"2114"_s,
                           u"2115"_s,        u"2121 Нива"_s,    u"2131 Нива"_s,   u"21213"_s,       u"21214"_s,
                           u"1111 Ока"_s,    u"2120 Надежда"_s, u"2170 Приора"_s, u"1117 Калина"_s, u"1118 Калина"_s,
                           u"1119 Калина"_s, u"2190 Гранта"_s}));
}

// Outer blanks are trimmed, the no-break space among them, but inner ones are compared as they
// are, so two spaces in "Land  Rover" find nothing. An unknown or empty name gives an empty list.
TEST(VehicleHints, ModelsForTrimsAndIgnoresCaseButNeedsTheWholeName) {
    EXPECT_EQ(VehicleHints::modelsFor(u" lada\u00A0").size(), 18);
    EXPECT_EQ(VehicleHints::modelsFor(u"ваз").size(), 27);
    EXPECT_EQ(VehicleHints::modelsFor(u"LAND ROVER").size(), 8);
    EXPECT_TRUE(VehicleHints::modelsFor(u"Lad").isEmpty());
    EXPECT_TRUE(VehicleHints::modelsFor(u"Land  Rover").isEmpty());
    EXPECT_TRUE(VehicleHints::modelsFor(u"").isEmpty());
}

TEST(VehicleHints, ModelTableIsBuiltOnceForConcurrentFirstCallers) {
    // Each test runs in its own process, so these threads race for the very first lookup.
    constexpr int kThreads = 8;
    // Sized in advance so that each thread writes to its own element and the vector never
    // reallocates under them; no lock is needed.
    std::vector<QStringList> results(kThreads);
    std::vector<std::unique_ptr<QThread>> threads;
    // The index is captured by value because the loop goes on changing it, while results is
    // captured by reference and outlives the threads.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(QThread::create([&results, i] { results[i] = VehicleHints::modelsFor(u"Kia"); }));
    // Starting is kept apart from creating, so the threads begin close together and are more
    // likely to overlap in the first lookup.
    for (auto& thread : threads)
        thread->start();
    // Waiting has to finish before the results are read, and before the QThread objects are
    // destroyed, since Qt aborts the program when a running one is deleted.
    for (auto& thread : threads)
        thread->wait();
    for (const QStringList& models : results) {
        EXPECT_EQ(models.size(), 37);
        // Copies of a QStringList share one buffer until one is modified. Equal pointers therefore
        // show that the threads got the same built table; a second build would hold equal text at
        // another address.
        EXPECT_EQ(models.constData(), results.front().constData());
    }
}

TEST(VehicleHints, PaletteHoldsTheColoursInOrder) {
    const QList<std::pair<QString, QString>> expected{
        {u"белый"_s, u"#FFFFFF"_s},          {u"чёрный"_s, u"#111111"_s},        {u"серый"_s, u"#8A8D91"_s},
        {u"серебристый"_s, u"#C3C7CB"_s},    {u"тёмно-серый"_s, u"#4A4D52"_s},   {u"графитовый"_s, u"#383C42"_s},
        {u"мокрый асфальт"_s, u"#5A5F66"_s}, {u"синий"_s, u"#1F4FA3"_s},         {u"тёмно-синий"_s, u"#1B2A4A"_s},
        {u"голубой"_s, u"#7EB6E6"_s},        {u"морская волна"_s, u"#1F7A7A"_s}, {u"красный"_s, u"#C62828"_s},
        {u"бордовый"_s, u"#6D1A24"_s},       {u"вишнёвый"_s, u"#7B1E2E"_s},      {u"зелёный"_s, u"#2E7D32"_s},
        {u"тёмно-зелёный"_s, u"#1E3D2A"_s},  {u"хаки"_s, u"#7A7550"_s},          {u"оливковый"_s, u"#6B6B3A"_s},
        {u"жёлтый"_s, u"#F2C318"_s},         {u"оранжевый"_s, u"#EF7A1A"_s},     {u"коричневый"_s, u"#5D4033"_s},
        {u"бежевый"_s, u"#D8C8A8"_s},        {u"золотистый"_s, u"#C9A54C"_s},    {u"бронзовый"_s, u"#8C6A3F"_s},
        {u"фиолетовый"_s, u"#5E3A87"_s},     {u"баклажан"_s, u"#3F2A3F"_s},
    };
    // Rebuilt as pairs so that names, values and order are compared in one step. The hex text is
    // compared exactly, so its letters must be upper case.
    QList<std::pair<QString, QString>> palette;
    for (const NamedColor& color : VehicleHints::colorHex())
        palette.append({color.name, color.hex});
    EXPECT_EQ(palette, expected);
}

// Folding ё applies to both sides, so "темно-зеленый" finds "тёмно-зелёный". Part of a name or a
// doubled inner space finds nothing, and a miss is nullopt rather than an empty string.
TEST(VehicleHints, HexForIgnoresCaseYoAndOuterBlanks) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"Черный"_s, u"#111111"_s},          {u"  ЖЁЛТЫЙ\t"_s, u"#F2C318"_s},    {u"мокрый асфальт"_s, u"#5A5F66"_s},
        {u"мокрый  асфальт"_s, std::nullopt}, {u"темно-зеленый"_s, u"#1E3D2A"_s}, {QString(), std::nullopt},
        {u"white"_s, std::nullopt},           {u"бел"_s, std::nullopt},
    };
    for (const auto& [name, hex] : cases)
        EXPECT_EQ(VehicleHints::hexFor(name), hex) << name.toStdString();
}

TEST(VehicleHints, MatchesPutsPrefixHitsBeforeInnerHits) {
    const QStringList makes = VehicleHints::makes();
    // The order is deliberate for the query "син": "тёмно-синий" stands before "синий" here, yet
    // the prefix hit must come out first.
    const QStringList colours{u"белый"_s, u"тёмно-серый"_s, u"тёмно-синий"_s, u"синий"_s, u"тёмно-зелёный"_s};
    struct Case {
        QStringList candidates;
        QString query;
        qint32 limit;
        QStringList expected;
    };
    // Hits keep the candidates' order within each group, and the limit cuts only after ranking:
    // for "la" with limit 4, Lamborghini stays although Tesla comes far earlier in the list. A
    // blank query returns the first candidates with repeats kept, while a real query drops
    // repeats. Candidates are not trimmed, so " Kia" is only an inner hit for "ki". Cyrillic "мо"
    // and Latin "mo" are different queries, and a limit of zero or less gives nothing.
    const Case cases[] = {
        {makes,
         QString(),
         8,
         {u"Lada"_s, u"ВАЗ"_s, u"Kia"_s, u"Hyundai"_s, u"Toyota"_s, u"Haval"_s, u"Chery"_s, u"Geely"_s}},
        {makes, u"la"_s, 8, {u"Lada"_s, u"Land Rover"_s, u"Lamborghini"_s, u"Solaris"_s, u"Tesla"_s, u"Cadillac"_s}},
        {makes, u" LA "_s, 8, {u"Lada"_s, u"Land Rover"_s, u"Lamborghini"_s, u"Solaris"_s, u"Tesla"_s, u"Cadillac"_s}},
        {makes, u"la"_s, 4, {u"Lada"_s, u"Land Rover"_s, u"Lamborghini"_s, u"Solaris"_s}},
        {colours, u"тем"_s, 8, {u"тёмно-серый"_s, u"тёмно-синий"_s, u"тёмно-зелёный"_s}},
        {colours, u"син"_s, 8, {u"синий"_s, u"тёмно-синий"_s}},
        {makes, u"мо"_s, 8, {u"Москвич"_s}},
        {makes, u"mo"_s, 8, {u"Omoda"_s}},
        {{u"Kia"_s, u"Kia"_s, u"Skoda"_s}, u"k"_s, 8, {u"Kia"_s, u"Skoda"_s}},
        {{u"Kia"_s, u"Kia"_s, u"Skoda"_s}, u" "_s, 8, {u"Kia"_s, u"Kia"_s, u"Skoda"_s}},
        {{u" Kia"_s, u"Kia"_s}, u"ki"_s, 8, {u"Kia"_s, u" Kia"_s}},
        {makes, u"zzz"_s, 8, {}},
        {makes, u"la"_s, 0, {}},
        {makes, QString(), 0, {}},
        {makes, QString(), -1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VehicleHints::matches(c.candidates, c.query, c.limit), c.expected)
            << c.query.toStdString() << " / " << c.limit;
}

}  // namespace
}  // namespace velmora::geo
