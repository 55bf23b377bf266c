#include "model/Model.h"

#include <gtest/gtest.h>

using namespace velmora::model;

namespace {

const char* const kVehicle = R"({"make":"Lada","model":"Vesta","color":"Белый","plate":"А123ВС77"})";

QByteArray minimalRequest(const char* extra = "") {
    return QByteArray(R"({"id":41,"state":"open","wave":1,"point":{"lat":55.75,"lon":37.61},"pointIsExact":false,)") +
           R"("description":"Не заводится","aiCard":{},"vehicle":)" + kVehicle +
           R"(,"requesterName":"Иван","createdAt":"2026-12-15T12:00:00Z")" + extra + "}";
}

}  // namespace

TEST(Records, AbsentKeysReadAsTheirDefaults) {
    const VehicleDto lada{.make = "Lada", .model = "Vesta", .color = "Белый", .plate = "А123ВС77"};
    EXPECT_EQ(decode<VehicleDto>(kVehicle), lada);
    EXPECT_EQ(lada.type, VehicleType::CAR);

    const RequestDto request = decode<RequestDto>(minimalRequest());
    EXPECT_EQ(request, (RequestDto{.id = 41,
                                   .state = RequestState::OPEN,
                                   .wave = 1,
                                   .point = {55.75, 37.61},
                                   .description = "Не заводится",
                                   .vehicle = lada,
                                   .requesterName = "Иван",
                                   .createdAt = "2026-12-15T12:00:00Z"}));
    EXPECT_EQ(request.aiCard.aiLevel, 3);
    EXPECT_EQ(request.aiCard.moderation, Moderation::OK);
    EXPECT_EQ(decode<RequestDto>(minimalRequest(R"(,"terrain":null,"outcome":null)")), request);

    const Me me = decode<Me>(R"({"id":81,"displayName":"Иван","presence":{}})");
    EXPECT_EQ(me, (Me{.id = 81, .displayName = "Иван"}));
    EXPECT_EQ(me.presence.mode, PresenceMode::OFF);

    EXPECT_EQ(decode<MapNearby>(R"({"helpers":[],"helpersCount":0,"requests":[]})").waitingCount, 0);
    EXPECT_EQ(decode<SendMessageDto>(R"({"text":"Еду"})").kind, "text");
    EXPECT_EQ(decode<RewardSuggestion>("{}"), RewardSuggestion{});
    EXPECT_EQ(decode<VkIdAuth>(R"({"accessToken":"a"})").client, ClientKind::ANDROID);
    EXPECT_EQ(decode<TestAuth>(R"({"login":"l","secret":"s"})").client, ClientKind::WEB);
    EXPECT_EQ(decode<CodeExchange>(R"({"code":"c"})").client, ClientKind::ANDROID);
    EXPECT_EQ(decode<HelperView>(R"({"id":1,"displayName":"Пётр"})"), (HelperView{.id = 1, .displayName = "Пётр"}));
    EXPECT_EQ(decode<AuthSession>(R"({"user":{"id":1,"displayName":"И"},"extra":true})"),
              (AuthSession{.user = {.id = 1, .displayName = "И"}}));
}

TEST(Records, FaultsDeepInsideFailTheWholeDocumentWithTheirPath) {
    const QByteArray badResponse = R"({"id":31,"requestId":41,"helper":{"id":1,"displayName":"П"},)"
                                   R"("status":"accepted","createdAt":"t"})";
    const QByteArray inbox = "[{\"request\":" + minimalRequest() +
                             ",\"wave\":1},{\"request\":" + minimalRequest(",\"responses\":[" + badResponse + "]") +
                             ",\"wave\":1}]";
    try {
        (void)decode<QList<InboxItem>>(inbox);
        FAIL() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.path(), "[1].request.responses[0].status");
        EXPECT_EQ(e.reason(), "not a wire name of ResponseStatus");
    }
}

TEST(Records, RequestFailsOnAnyFaultOfItsOwn) {
    QByteArray withoutCreatedAt = minimalRequest();
    withoutCreatedAt.replace(R"(,"createdAt":"2026-12-15T12:00:00Z")", "");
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
            ADD_FAILURE() << "decoded " << c.json.toStdString();
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
    EXPECT_THROW(decode<InboxItem>("{\"request\":" + minimalRequest() + "}"), DecodeError);
    EXPECT_THROW(decode<HistoryItem>("{\"request\":" + minimalRequest() + "}"), DecodeError);
}

TEST(Records, WrittenBodiesCarryDefaultsAndLeaveNullsOut) {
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
    for (const auto& c : cases)
        EXPECT_EQ(c.written.toStdString(), c.expected);
}
