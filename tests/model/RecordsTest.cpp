/*
 * Pins the JSON form of the records as exact text and the errors that bad documents raise. Minimal
 * documents are decoded and written back to show the defaults, records built in code are encoded
 * to show what a body carries, and broken documents must raise DecodeError with the path of the
 * fault. The helpers at the top supply the vehicle and request documents that the tests extend or
 * damage. As texts are compared whole, the order of keys is part of what is checked.
 */
#include "model/Model.h"

#include <gtest/gtest.h>

using namespace velmora::model;

namespace {

// A complete object holding just the four required keys. It serves both as a document of its own
// and as the value of "vehicle" in minimalRequest().
const char* const kPlainVehicle = R"({"make":"Lada","model":"Vesta","color":"Белый","plate":"А123ВС77"})";

// The extra text is pasted in before the closing brace, so it must be empty or begin with a comma,
// as in ,"terrain":null. It should not repeat a key that is already there, such as "state"; tests
// that need another state replace it in the finished text.
QByteArray minimalRequest(const char* extra = "") {
    return QByteArray(R"({"id":41,"state":"open","wave":1,"point":{"lat":55.75,"lon":37.61},"pointIsExact":false,)") +
           R"("description":"Не заводится","aiCard":{},"vehicle":)" + kPlainVehicle +
           R"(,"requesterName":"Иван","createdAt":"2026-12-15T12:00:00Z")" + extra + "}";
}

}  // namespace

// A document with only its required keys, written back: every default appears as the service's field
// tables state it, a null one by its absence.
template <class R>
std::string writtenBack(const QByteArray& minimal) {
    // Decoding fills in the defaults and encoding makes them visible: {} read as PresenceDto comes
    // back as {"mode":"off"}. A nullable field without a value leaves no key, so {} read as
    // PublishDto comes back as {}.
    return encode(decode<R>(minimal)).toStdString();
}

TEST(Records, AbsentKeysReadAsTheirDefaults) {
    // These expected texts are kept apart because they return inside larger records: the vehicle
    // and the card in RequestDto, the user in AuthSession. A changed default is then corrected in
    // one place.
    const std::string vehicle = R"({"make":"Lada","model":"Vesta","color":"Белый","plate":"А123ВС77",)"
                                R"("plateOther":false,"equipment":[],"current":false,"type":"car","trailer":false})";
    // Optional texts of the card, such as its title, have no key here because they are null, while
    // empty lists are written as [].
    const std::string card = R"({"equipmentNeeded":[],"equipmentAlt":[],"questions":[],"actionsNow":[],)"
                             R"("moderation":"ok","aiLevel":3})";
    // The nested presence, links and stats are written out in full even though the document lacks
    // them, because they are records with defaults and not nullable fields.
    const std::string user = R"({"id":81,"displayName":"Иван","vehicles":[],"equipment":[],"readiness":[],)"
                             R"("presence":{"mode":"off"},)"
                             R"("links":{"hasTelegram":false,"tgReachable":false,"hasVk":false,"vkReachable":false},)"
                             R"("stats":{"helpedCount":0,"reviewsCount":0},"isTest":false,"consentGiven":false,)"
                             R"("isAdmin":false})";
    // Documents are decoded while this table is being built, so one that throws ends the test
    // before a single row is compared. The AuthSession row also carries an unknown key, "extra",
    // which must be ignored on reading and be gone from the written text.
    const struct {
        const char* record;
        std::string written;
        std::string expected;
    } cases[] = {
        {"VehicleDto", writtenBack<VehicleDto>(kPlainVehicle), vehicle},
        {"AiCard", writtenBack<AiCard>("{}"), card},
        {"RequestDto", writtenBack<RequestDto>(minimalRequest()),
         R"({"id":41,"state":"open","wave":1,"point":{"lat":55.75,"lon":37.61},"pointIsExact":false,)"
         R"("description":"Не заводится","aiCard":)" +
             card + R"(,"vehicle":)" + vehicle +
             R"(,"requesterName":"Иван","responses":[],"pros":[],"photos":[],"unverified":false,)"
             R"("createdAt":"2026-12-15T12:00:00Z","completedByMe":false,"myReviewGiven":false,"isMine":false,)"
             R"("isChosenHelper":false,"prosCalled":false,"chatAvailable":false})"},
        {"HelperView", writtenBack<HelperView>(R"({"id":1,"displayName":"Пётр"})"),
         R"({"id":1,"displayName":"Пётр","helpedCount":0,"unverified":false,"isPro":false})"},
        {"ContactView", writtenBack<ContactView>(R"({"displayName":"Пётр"})"), R"({"displayName":"Пётр"})"},
        {"Me", writtenBack<Me>(R"({"id":81,"displayName":"Иван"})"), user},
        {"PresenceDto", writtenBack<PresenceDto>("{}"), R"({"mode":"off"})"},
        {"StatsDto", writtenBack<StatsDto>("{}"), R"({"helpedCount":0,"reviewsCount":0})"},
        {"LinksDto", writtenBack<LinksDto>("{}"),
         R"({"hasTelegram":false,"tgReachable":false,"hasVk":false,"vkReachable":false})"},
        {"MapNearby", writtenBack<MapNearby>(R"({"helpers":[],"helpersCount":0,"requests":[]})"),
         R"({"helpers":[],"helpersCount":0,"requests":[],"waitingCount":0})"},
        {"MapPoi", writtenBack<MapPoi>(R"({"lat":55.5,"lon":37.25,"kind":"fuel"})"),
         R"({"lat":55.5,"lon":37.25,"kind":"fuel","highlighted":false})"},
        {"MapRequest", writtenBack<MapRequest>(R"({"id":4,"lat":55.5,"lon":37.25})"),
         R"({"id":4,"lat":55.5,"lon":37.25})"},
        {"ProDto", writtenBack<ProDto>(R"({"id":5,"name":"Ш","kind":"tire","phone":"+7"})"),
         R"({"id":5,"name":"Ш","kind":"tire","phone":"+7","services":[],"connected":false})"},
        {"ChatMessage", writtenBack<ChatMessage>(R"({"id":1,"role":"user","content":"Колесо","at":"t"})"),
         R"({"id":1,"role":"user","content":"Колесо","at":"t","actions":[]})"},
        {"ChatAction", writtenBack<ChatAction>(R"({"kind":"k","label":"l"})"), R"({"kind":"k","label":"l"})"},
        {"DraftCreate", writtenBack<DraftCreate>(R"({"description":"d","lat":55.5,"lon":37.25})"),
         R"({"description":"d","voiceInput":false,"lat":55.5,"lon":37.25,"fromChat":false})"},
        {"RewardSuggestion", writtenBack<RewardSuggestion>("{}"), "{}"},
        {"ManualCard", writtenBack<ManualCard>(R"({"failureCode":"other"})"),
         R"({"failureCode":"other","equipmentNeeded":[]})"},
        {"RequestMessageDto", writtenBack<RequestMessageDto>(R"({"id":5,"mine":false,"kind":"text","at":"t"})"),
         R"({"id":5,"mine":false,"kind":"text","at":"t"})"},
        {"SendMessageDto", writtenBack<SendMessageDto>(R"({"text":"Еду"})"), R"({"text":"Еду","kind":"text"})"},
        {"VersionInfo", writtenBack<VersionInfo>(R"({"version":"1","knowledgeHash":"k","env":"prod"})"),
         R"({"version":"1","knowledgeHash":"k","env":"prod"})"},
        {"AuthSession", writtenBack<AuthSession>(R"({"user":{"id":81,"displayName":"Иван"},"extra":true})"),
         R"({"user":)" + user + R"(,"isNew":false})"},
        {"VkIdAuth", writtenBack<VkIdAuth>(R"({"accessToken":"a"})"), R"({"accessToken":"a","client":"android"})"},
        {"TestAuth", writtenBack<TestAuth>(R"({"login":"l","secret":"s"})"),
         R"({"login":"l","secret":"s","client":"web"})"},
        {"CodeExchange", writtenBack<CodeExchange>(R"({"code":"c"})"), R"({"code":"c","client":"android"})"},
        {"SseEventDto", writtenBack<SseEventDto>(R"({"type":"connected"})"), R"({"type":"connected"})"},
        {"MePatch", writtenBack<MePatch>("{}"), "{}"},
        {"PresenceUpdate", writtenBack<PresenceUpdate>(R"({"mode":"home"})"), R"({"mode":"home"})"},
        {"PublishDto", writtenBack<PublishDto>("{}"), "{}"},
        {"CompleteDto", writtenBack<CompleteDto>(R"({"result":"helped"})"), R"({"result":"helped"})"},
        {"ReviewDto", writtenBack<ReviewDto>(R"({"score":5})"), R"({"score":5})"},
        {"RespondDto", writtenBack<RespondDto>("{}"), "{}"},
    };
    // A mismatch does not stop the loop, so one run reports all rows that differ, each with its
    // record's name.
    for (const auto& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.record;

    // Null where a field is nullable reads as its absence.
    EXPECT_EQ(decode<RequestDto>(minimalRequest(R"(,"terrain":null,"outcome":null)")),
              decode<RequestDto>(minimalRequest()));
}

// A fault in one nested field must not yield a shortened list or a half-filled record: the whole
// decode throws, and the path leads from the outermost list to the field.
TEST(Records, FaultsDeepInsideFailTheWholeDocumentWithTheirPath) {
    // All is valid here except the status, as "accepted" names no ResponseStatus, so the error can
    // come from nowhere else.
    const QByteArray badResponse = R"({"id":31,"requestId":41,"helper":{"id":1,"displayName":"П"},)"
                                   R"("status":"accepted","createdAt":"t"})";
    // The first item is sound and the second holds the bad response, so the path has to count from
    // zero: [1] for the second item, then responses[0] for the first response in it.
    const QByteArray inbox = "[{\"request\":" + minimalRequest() +
                             ",\"wave\":1},{\"request\":" + minimalRequest(",\"responses\":[" + badResponse + "]") +
                             ",\"wave\":1}]";
    // The exception is caught by hand because both its path and its reason are examined, which
    // EXPECT_THROW does not allow.
    try {
        (void)decode<QList<InboxItem>>(inbox);
        // Reached when nothing was thrown. Without it the test would pass on a document that
        // decodes.
        FAIL() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.path(), "[1].request.responses[0].status");
        EXPECT_EQ(e.reason(), "not a wire name of ResponseStatus");
    }
}

TEST(Records, RequestFailsOnAnyFaultOfItsOwn) {
    // The request is shortened by text replacement, which must match the key, its value and the
    // leading comma exactly. If minimalRequest() changes its date, nothing is removed, the
    // document decodes and the case fails.
    QByteArray withoutCreatedAt = minimalRequest();
    withoutCreatedAt.replace(R"(,"createdAt":"2026-12-15T12:00:00Z")", "");
    // Each row breaks one thing. Null is refused for a list and a flag that are not nullable,
    // though a missing key would be fine. Names must match exactly, so "REQUEST" and "DRAFT" fail
    // by their case. The reward 3000000000 is above 2147483647, the largest signed 32-bit value,
    // and must be refused, not wrapped or cut.
    const struct {
        QByteArray json;
        const char* path;
    } cases[] = {
        {withoutCreatedAt, "createdAt"},
        {minimalRequest(R"(,"responses":null)"), "responses"},
        {minimalRequest(R"(,"unverified":null)"), "unverified"},
        {minimalRequest(R"(,"outcome":"not_helped")"), "outcome"},
        {minimalRequest(R"(,"terrain":"town")"), "terrain"},
        {minimalRequest(R"(,"photos":[{"id":1,"kind":"REQUEST","url":"u"}])"), "photos[0].kind"},
        {minimalRequest(R"(,"rewardRub":3000000000)"), "rewardRub"},
        {QByteArray(minimalRequest()).replace(R"("state":"open")", R"("state":"DRAFT")"), "state"},
    };
    for (const auto& c : cases) {
        try {
            (void)decode<RequestDto>(c.json);
            // Unlike FAIL, this does not leave the test, so the remaining rows still run.
            ADD_FAILURE() << "decoded " << c.json.toStdString();
        } catch (const DecodeError& e) {
            // The path is checked as well as the throw, so a document that fails for another
            // reason does not pass.
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
    // The request inside is valid; what is missing is the item's own second value beside it, which
    // has no default in either record.
    EXPECT_THROW(decode<InboxItem>("{\"request\":" + minimalRequest() + "}"), DecodeError);
    EXPECT_THROW(decode<HistoryItem>("{\"request\":" + minimalRequest() + "}"), DecodeError);
}

TEST(Records, WrittenBodiesCarryDefaultsAndLeaveNullsOut) {
    // Fields not named in a row keep their defaults, and the rows show which of these are written:
    // flags, lists and enumerations with a default are, null ones are not. A value that is set but
    // empty still counts, so a phone of "" and a reward of 0 both get their keys. The LatLon row
    // gives whole numbers 1 and 2 and expects 1.0 and 2.0, as doubles keep a decimal point.
    const struct {
        QByteArray written;
        const char* expected;
    } cases[] = {
        {encode(VehicleDto{}),
         R"({"make":"","model":"","color":"","plate":"","plateOther":false,"equipment":[],"current":false,)"
         R"("type":"car","trailer":false})"},
        {encode(DraftCreate{.description = "Спустило колесо", .lat = 55.75, .lon = 37.61}),
         R"({"description":"Спустило колесо","voiceInput":false,"lat":55.75,"lon":37.61,"fromChat":false})"},
        {encode(PresenceUpdate{.mode = PresenceMode::STREAM, .lat = 55.0, .lon = 37.5, .intervalSec = 300}),
         R"({"mode":"stream","lat":55.0,"lon":37.5,"intervalSec":300})"},
        {encode(PresenceUpdate{.mode = PresenceMode::OFF}), R"({"mode":"off"})"},
        {encode(MePatch{.consent = true}), R"({"consent":true})"},
        {encode(MePatch{.displayName = "Иван", .phone = ""}), R"({"displayName":"Иван","phone":""})"},
        {encode(PublishDto{}), "{}"},
        {encode(PublishDto{0}), R"({"rewardRub":0})"},
        {encode(CompleteDto{"helped"}), R"({"result":"helped"})"},
        {encode(CodeDto{"0042"}), R"({"code":"0042"})"},
        {encode(CodesDto{}), R"({"codes":[]})"},
        {encode(ManualCard{"other"}), R"({"failureCode":"other","equipmentNeeded":[]})"},
        {encode(SendMessageDto{"Еду"}), R"({"text":"Еду","kind":"text"})"},
        {encode(ChatSend{.action = ChatAction{"clarify", "Уточнить"}}),
         R"({"action":{"kind":"clarify","label":"Уточнить"}})"},
        {encode(ProApplyDto{"Шиномонтаж", "tire", "+7999", 55.5, 37.25}),
         R"({"name":"Шиномонтаж","kind":"tire","phone":"+7999","lat":55.5,"lon":37.25})"},
        {encode(VkIdAuth{"tok", ClientKind::IOS}), R"({"accessToken":"tok","client":"ios"})"},
        {encode(TestAuth{"login", "secret", ClientKind::ANDROID}),
         R"({"login":"login","secret":"secret","client":"android"})"},
        {encode(QList<LatLon>{{1, 2}}), R"([{"lat":1.0,"lon":2.0}])"},
    };
    // Both sides are turned into plain text, so a failure prints the two bodies in readable form.
    for (const auto& c : cases)
        EXPECT_EQ(c.written.toStdString(), c.expected);
}
