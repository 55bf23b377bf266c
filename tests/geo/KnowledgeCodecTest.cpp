/*
 * Checks the JSON codec of the knowledge base from four sides: an exact round trip, defaults for
 * absent keys, null in nullable fields, and the path reported for a broken document. The tests
 * start from one of two bases, a full one to damage and a minimal one to extend. Apart from the
 * round trip, they edit a parsed document and pass it through decodeJson, so the codec still reads
 * text as it would from outside.
 */
#include "geo/Knowledge.h"
#include "model/Codec.h"
#include "model/DecodeError.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::geo {
namespace {

using model::Json;
using namespace Qt::StringLiterals;

// A base with every key of every record, in table order and with values other than the defaults.
const char* const kFullBase =
    R"({"hash":"k7","failures":[{"code":"tire","title":"Прокол","signs":["шипит"],)"
    R"("phrases":["спустило колесо"],"equipment":["jack"],"alt":["compressor"],"urgencyHint":"high",)"
    R"("danger":"трасса","checklist":"tire_change","selfHelp":["запаска"],"needsTow":true,"types":["car"]}],)"
    R"("equipment":[{"code":"jack","title":"Домкрат","group":"tools","icon":"tool"}],)"
    R"("readiness":[{"code":"tow","title":"Могу отбуксировать","icon":"truck"}],)"
    R"("checklists":[{"code":"tire_change","title":"Замена колеса","steps":["Знак","Домкрат"],)"
    R"("appliesTo":["car"]}],"rewards":[{"failureCode":"tire","terrain":"rural","typicalRub":1500,"hint":"ночь"}],)"
    R"("waveParams":{"city":{"waves":[{"radiusM":2000,"equipment":"loose","maxRecipients":7}],"speedKmh":25.5},)"
    R"("rural":{"waves":[],"speedKmh":60.5},"densityRadiusM":4000,"densityThreshold":6,"rerankTop":12,)"
    R"("rewardSuspiciousRub":5000,"etaFactor":1.5,"emptyDensityThreshold":2,"remindBeforeMin":15,)"
    R"("prosManualMin":7,"prosAutoMin":30,"sweepSec":60,"towBy":{"truck":["truck"],"car":["car","truck"]},)"
    R"("urgentPlaces":["трасса"],"cityMinPopulation":50000,"cityRadiusBaseM":3000,"cityRadiusPerSqrtM":8.25}})";

// The smallest base that reads: the five lists empty, both terrains with only their required keys.
Json minimalBase() {
    // The hash is left out too, so its default can be checked. Each call parses a new document,
    // which a test may extend without touching another's.
    return Json::parse(R"({"failures":[],"equipment":[],"readiness":[],"checklists":[],"rewards":[],)"
                       R"("waveParams":{"city":{"waves":[],"speedKmh":30},"rural":{"waves":[],"speedKmh":2}}})");
}

// The view does not own its bytes, so the dumped text is kept in a local that outlives the decode
// call.
Knowledge decodeJson(const Json& document) {
    const std::string text = document.dump();
    return model::decode<Knowledge>(QByteArrayView(text.data(), qsizetype(text.size())));
}

// The comparison is byte for byte, so the full base must stay free of spaces between tokens and
// keep its keys in the order the codec writes them; a new key has to be added there in its place.
TEST(KnowledgeCodec, WritesEveryKeyInTableOrderAndReadsItBack) {
    const Knowledge base = model::decode<Knowledge>(kFullBase);
    EXPECT_EQ(model::encode(base).toStdString(), kFullBase);
    const auto& towBy = base.waveParams.towBy;
    // Stops the test before begin() and find() are dereferenced on a map of the wrong size.
    ASSERT_EQ(towBy.size(), 2);
    // "truck" stands first although "car" sorts before it: the map keeps the order of the
    // document, without which the round trip could not match.
    EXPECT_EQ(towBy.begin()->first, u"truck"_s);
    EXPECT_EQ(*towBy.find(u"car"), (QList<QString>{u"car"_s, u"truck"_s}));
}

// Every record added here carries only its required keys, so whatever else is read from it must
// come from a default. An empty list of steps is accepted, but the key itself may not be missing.
TEST(KnowledgeCodec, AbsentKeysReadAsTheirDefaults) {
    Json document = minimalBase();
    document["failures"].push_back({{"code", "start"}, {"title", "Не заводится"}});
    document["equipment"].push_back({{"code", "rope"}, {"title", "Трос"}});
    document["readiness"].push_back({{"code", "tow"}, {"title", "Буксир"}});
    document["checklists"].push_back({{"code", "c"}, {"title", "Т"}, {"steps", Json::array()}});
    document["rewards"].push_back({{"failureCode", "start"}, {"terrain", "city"}, {"typicalRub", 500}});
    document["waveParams"]["city"]["waves"].push_back({{"radiusM", 1500}});
    const Knowledge base = decodeJson(document);

    EXPECT_EQ(base.hash, QString());
    const FailureType& failure = base.failures.at(0);
    EXPECT_EQ(failure.urgencyHint, model::Urgency::MEDIUM);
    EXPECT_TRUE(failure.signs.isEmpty() && failure.phrases.isEmpty() && failure.equipment.isEmpty() &&
                failure.alt.isEmpty() && failure.selfHelp.isEmpty() && failure.types.isEmpty());
    EXPECT_FALSE(failure.danger || failure.checklist || failure.needsTow);
    EXPECT_EQ(base.equipment.at(0).group, u"other"_s);
    // The literal above fixes the text and this line ties the constant to it, so changing either
    // alone fails the test.
    EXPECT_EQ(base.equipment.at(0).group, Knowledge::OTHER);
    EXPECT_FALSE(base.equipment.at(0).icon);
    EXPECT_FALSE(base.readiness.at(0).icon);
    EXPECT_TRUE(base.checklists.at(0).appliesTo.isEmpty());
    EXPECT_FALSE(base.rewards.at(0).hint);

    // These defaults differ from the values in the full base, such as 15 recipients here against 7
    // there, so a field that ignored its key would fail the round trip.
    const WaveParams& w = base.waveParams;
    const WaveSpec& wave = w.city.waves.at(0);
    EXPECT_EQ(wave.equipment, u"strict"_s);
    EXPECT_EQ(wave.maxRecipients, 15);
    // The document writes this speed as the integer 2, so a whole number must be accepted where a
    // fraction is allowed.
    EXPECT_EQ(w.rural.speedKmh, 2.0);
    EXPECT_EQ(w.densityRadiusM, 3000);
    EXPECT_EQ(w.densityThreshold, 5);
    EXPECT_EQ(w.rerankTop, 10);
    EXPECT_EQ(w.rewardSuspiciousRub, 3000);
    EXPECT_EQ(w.etaFactor, 1.3);
    EXPECT_EQ(w.emptyDensityThreshold, 1);
    EXPECT_EQ(w.remindBeforeMin, 10);
    EXPECT_EQ(w.prosManualMin, 5);
    EXPECT_EQ(w.prosAutoMin, 20);
    EXPECT_EQ(w.sweepSec, 120);
    EXPECT_TRUE(w.towBy.isEmpty());
    EXPECT_TRUE(w.urgentPlaces.isEmpty());
    EXPECT_EQ(w.cityMinPopulation, 20000);
    EXPECT_EQ(w.cityRadiusBaseM, 2000);
    EXPECT_EQ(w.cityRadiusPerSqrtM, 8.0);
}

TEST(KnowledgeCodec, NullableFieldsReadNullAsNone) {
    // The three fields hold text in the full base, so an empty result can only come from the null.
    Json document = Json::parse(kFullBase);
    document["failures"][0]["danger"] = nullptr;
    document["equipment"][0]["icon"] = nullptr;
    document["rewards"][0]["hint"] = nullptr;
    const Knowledge base = decodeJson(document);
    EXPECT_FALSE(base.failures.at(0).danger);
    EXPECT_FALSE(base.equipment.at(0).icon);
    EXPECT_FALSE(base.rewards.at(0).hint);
}

struct BrokenCase {
    const char* pointer;        // the value to change, as a JSON pointer
    // Removing a key and setting it to null are separate breaches: an absent hash reads as empty,
    // while a null one is an error.
    std::optional<Json> value;  // none: remove the key
    const char* path;           // where the error is reported
};

// Each case makes one change to a sound base, and one bad value, however deep, must fail the whole
// decode. The cases cover missing required keys, null where it is not allowed, unknown or wrongly
// cased words ("HIGH" is not "high"), a fraction for an integer, and 1 << 40, which exceeds the
// 32-bit maximum of 2147483647.
TEST(KnowledgeCodec, AnyBreachFailsTheWholeBase) {
    const BrokenCase cases[] = {
        {"/failures", std::nullopt, "failures"},
        {"/equipment", std::nullopt, "equipment"},
        {"/readiness", std::nullopt, "readiness"},
        {"/checklists", std::nullopt, "checklists"},
        {"/rewards", std::nullopt, "rewards"},
        {"/waveParams", std::nullopt, "waveParams"},
        {"/hash", Json(nullptr), "hash"},
        {"/failures/0/code", std::nullopt, "failures[0].code"},
        {"/failures/0/title", std::nullopt, "failures[0].title"},
        {"/failures/0/urgencyHint", Json("urgent"), "failures[0].urgencyHint"},
        {"/failures/0/urgencyHint", Json("HIGH"), "failures[0].urgencyHint"},
        {"/failures/0/needsTow", Json(nullptr), "failures[0].needsTow"},
        {"/failures/0/types", Json(nullptr), "failures[0].types"},
        {"/failures/0/phrases/0", Json(nullptr), "failures[0].phrases[0]"},
        {"/equipment/0/title", std::nullopt, "equipment[0].title"},
        {"/equipment/0/group", Json(nullptr), "equipment[0].group"},
        {"/readiness/0/code", std::nullopt, "readiness[0].code"},
        {"/checklists/0/steps", std::nullopt, "checklists[0].steps"},
        {"/rewards/0/failureCode", std::nullopt, "rewards[0].failureCode"},
        {"/rewards/0/terrain", std::nullopt, "rewards[0].terrain"},
        {"/rewards/0/terrain", Json("forest"), "rewards[0].terrain"},
        {"/rewards/0/typicalRub", std::nullopt, "rewards[0].typicalRub"},
        {"/rewards/0/typicalRub", Json(1500.5), "rewards[0].typicalRub"},
        {"/waveParams/city", std::nullopt, "waveParams.city"},
        {"/waveParams/rural", std::nullopt, "waveParams.rural"},
        {"/waveParams/rural/speedKmh", std::nullopt, "waveParams.rural.speedKmh"},
        {"/waveParams/city/waves", std::nullopt, "waveParams.city.waves"},
        {"/waveParams/city/waves/0/radiusM", std::nullopt, "waveParams.city.waves[0].radiusM"},
        {"/waveParams/etaFactor", Json(nullptr), "waveParams.etaFactor"},
        {"/waveParams/sweepSec", Json(int64_t(1) << 40), "waveParams.sweepSec"},
        {"/waveParams/towBy/car", Json("truck"), "waveParams.towBy.car"},
    };
    for (const BrokenCase& c : cases) {
        // Parsed afresh for every case, so an earlier breach cannot be the one that is reported.
        Json document = Json::parse(kFullBase);
        const Json::json_pointer pointer(c.pointer);
        // A key is erased through its parent: /failures/0/code erases "code" from /failures/0, and
        // /failures erases from the document itself. Erasing by name works on objects only, so a
        // case without a value must point at an object's key, not at a list element.
        if (c.value)
            document[pointer] = *c.value;
        else
            document[pointer.parent_pointer()].erase(pointer.back());
        // A decode that succeeds is recorded without ending the loop, so the remaining cases still
        // run. Another type of exception is not caught here and fails the test.
        try {
            decodeJson(document);
            ADD_FAILURE() << c.pointer << " decoded";
        } catch (const model::DecodeError& error) {
            // The reported path uses dots and bracketed indexes where the pointer has slashes:
            // /waveParams/city/waves/0/radiusM becomes waveParams.city.waves[0].radiusM. A missing
            // key is reported under its own path, not its parent's.
            EXPECT_EQ(error.path(), QString::fromUtf8(c.path)) << c.pointer;
        }
    }
}

}  // namespace
}  // namespace velmora::geo
