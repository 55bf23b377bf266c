// Every record against a document written out by hand, key by key, from the service's field tables:
// each key spelt and placed as the service writes it, each value other than the field's default. The
// codec's own tables are not consulted for what the keys are, so a misspelt or misplaced key fails
// here even though a round trip through the same table would pass.
#include "model/Model.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace velmora::model;

namespace {

// Reads the document as the record and writes the record back as the document, byte for byte.
template <class R>
void expectWireForm(const QByteArray& json, const R& expected) {
    // A value-initialised record supplies the default of each field for the first check below.
    static const R blank{};
    const R read = decode<R>(json);
    // The first check guards the second. If an expected field equalled its default, a key the
    // decoder missed would leave the same value behind and the comparison would pass. With wave
    // set to 2, a missed key reads as the default and fails.
    const auto compare = [&](const auto& f) {
        EXPECT_FALSE(expected.*(f.member) == blank.*(f.member)) << f.key << " is left at its default here";
        // The comparison is wrapped in EXPECT_TRUE so that it does not rely on a printer for the
        // field's type; the key in the message says which field failed. Being an EXPECT, it lets
        // the remaining fields be reported too.
        EXPECT_TRUE(read.*(f.member) == expected.*(f.member)) << f.key << " read wrongly from " << json.constData();
    };
    // The comma fold calls compare once for each entry of the codec's table, in table order. A
    // field missing from the table is not compared here, but encode then has no entry to write it
    // from, and the byte comparison below catches that.
    std::apply([&](const auto&... f) { (compare(f), ...); }, fieldsOf<R>());
    // Encoding starts from the expected record, not from the one just read, so a reading mistake
    // cannot be undone by a matching writing mistake. Comparing bytes also pins key order, the
    // spelling of numbers, the absence of blanks and unescaped Cyrillic.
    EXPECT_EQ(encode(expected).toStdString(), json.toStdString());
}

// Constants in one source file are initialised in the order they are written. The larger documents
// and records below copy these smaller ones while being built, so a piece must stay above whatever
// uses it; moved below, it would still be empty when copied.
const QByteArray kPoint = R"({"lat":55.7522,"lon":37.6156})";
// Neither number is exact in binary, yet the encoder must write 55.7522 and 37.6156 again, without
// trailing digits.
const LatLon point{55.7522, 37.6156};

// Neighbouring raw literals are joined with nothing between them, so the line breaks here add no
// bytes to the document. Each piece therefore has to carry its own commas.
const QByteArray kVehicle =
    R"({"make":"Lada","model":"Niva","color":"Белый","plate":"А123ВС77","drive":"awd","fuel":"hybrid","id":12,)"
    R"("plateOther":true,"octane":95,"equipment":["rope","jack"],"current":true,"type":"truck","gearbox":"robot",)"
    R"("trailer":true})";
// C++ requires designated initialisers to follow the order in which the members are declared, and
// the keys above follow that same order. A new field has to be added at its place in both, with a
// value other than its default, or expectWireForm fails.
const VehicleDto vehicle{.make = "Lada",
                         .model = "Niva",
                         .color = "Белый",
                         .plate = "А123ВС77",
                         .drive = Drive::AWD,
                         .fuel = Fuel::HYBRID,
                         .id = 12,
                         .plateOther = true,
                         .octane = 95,
                         .equipment = {"rope", "jack"},
                         .current = true,
                         .type = VehicleType::TRUCK,
                         .gearbox = Gearbox::ROBOT,
                         .trailer = true};

// The failure code and the equipment are plain strings, while confidence, urgency and moderation
// are enumerations whose wire names are lower case: Moderation::OFFTOPIC is "offtopic". One entry
// is enough to make a list differ from an empty default.
const QByteArray kAiCard =
    R"({"failureCode":"tire","confidence":"low","equipmentNeeded":["jack"],"equipmentAlt":["compressor"],)"
    R"("urgency":"high","urgencyReason":"Трасса","questions":["Какое колесо?"],"actionsNow":["Включите аварийку"],)"
    R"("moderation":"offtopic","title":"Прокол","aiLevel":1})";
const AiCard aiCard{.failureCode = "tire",
                    .confidence = Confidence::LOW,
                    .equipmentNeeded = {"jack"},
                    .equipmentAlt = {"compressor"},
                    .urgency = Urgency::HIGH,
                    .urgencyReason = "Трасса",
                    .questions = {"Какое колесо?"},
                    .actionsNow = {"Включите аварийку"},
                    .moderation = Moderation::OFFTOPIC,
                    .title = "Прокол",
                    .aiLevel = 1};

// The vehicle document is spliced in as a bare value, so the literal after it begins with the
// comma. Each + needs a QByteArray on one side, since two literals cannot be added.
const QByteArray kHelper = R"({"id":7,"displayName":"Пётр","vehicle":)" + kVehicle +
                           R"(,"rating":4.5,"helpedCount":3,"unverified":true,"avatarUrl":"https://cdn.example/p.jpg",)"
                           R"("isPro":true})";
// Reuses the vehicle record just as the document above reuses its text, so both sides change
// together when the vehicle gains a field.
const HelperView helper{.id = 7,
                        .displayName = "Пётр",
                        .vehicle = vehicle,
                        .rating = 4.5,
                        .helpedCount = 3,
                        .unverified = true,
                        .avatarUrl = "https://cdn.example/p.jpg",
                        .isPro = true};

// Nests three levels deep: the response holds a helper, who holds a vehicle. Each level has an id
// of its own (31, 7 and 12), so a value taken from the wrong level shows.
const QByteArray kResponse = R"({"id":31,"requestId":41,"helper":)" + kHelper +
                             R"(,"comment":"Еду","roadDistanceM":1500,"etaS":420,"status":"withdrawn",)"
                             R"("createdAt":"2026-12-15T12:05:00Z"})";
const ResponseDto response{.id = 31,
                           .requestId = 41,
                           .helper = helper,
                           .comment = "Еду",
                           .roadDistanceM = 1500,
                           .etaS = 420,
                           .status = ResponseStatus::WITHDRAWN,
                           .createdAt = "2026-12-15T12:05:00Z"};

// The vk value consists of digits but is quoted, so it has to stay text. The plate differs from
// the one in the vehicle document, which keeps the two apart when both appear in a request.
const QByteArray kContact =
    R"({"displayName":"Пётр","phone":"+79001234567","telegram":"petr_help","vk":"12345","plate":"В456ОР77"})";
const ContactView contact{
    .displayName = "Пётр", .phone = "+79001234567", .telegram = "petr_help", .vk = "12345", .plate = "В456ОР77"};

// The position lies flat on the record as lat and lon, not inside a point object as it does in a
// request.
const QByteArray kPro =
    R"({"id":5,"name":"Шиномонтаж","kind":"tire","phone":"+79000000000","distanceM":2500,"note":"Круглосуточно",)"
    R"("services":["tire"],"lat":55.5,"lon":37.25,"connected":true})";
const ProDto pro{.id = 5,
                 .name = "Шиномонтаж",
                 .kind = "tire",
                 .phone = "+79000000000",
                 .distanceM = 2500,
                 .note = "Круглосуточно",
                 .services = {"tire"},
                 .lat = 55.5,
                 .lon = 37.25,
                 .connected = true};

const QByteArray kPhoto = R"({"id":3,"kind":"after","url":"https://cdn.example/3.jpg"})";
const PhotoDto photo{.id = 3, .kind = PhotoKind::AFTER, .url = "https://cdn.example/3.jpg"};

// Each spliced piece must be closed by the literal after it: the responses list opens with a
// bracket, takes one response, and the next literal starts with the closing bracket and the comma.
// The same response stands in the list, as the chosen one and as the user's own.
const QByteArray kRequest =
    R"({"id":41,"state":"confirmed","wave":2,"terrain":"rural","point":)" + kPoint +
    R"(,"pointIsExact":true,"description":"Спустило колесо","aiCard":)" + kAiCard + R"(,"vehicle":)" + kVehicle +
    R"(,"requesterName":"Иван","requesterAvatarUrl":"https://cdn.example/i.jpg","rewardRub":500,"meetCode":"0042",)"
    R"("responses":[)" +
    kResponse + R"(],"chosen":)" + kResponse + R"(,"contact":)" + kContact + R"(,"myResponse":)" + kResponse +
    R"(,"pros":[)" + kPro + R"(],"photos":[)" + kPhoto +
    R"(],"outcome":"helped","cancelReason":"self","unverified":true,"roadDistanceM":1200,"etaS":300,)"
    R"("createdAt":"2026-12-15T12:00:00Z","publishedAt":"2026-12-15T12:01:00Z","closedAt":"2026-12-15T13:00:00Z",)"
    R"("shareUrl":"https://velmora.example/r/tok","completedByMe":true,"myReviewGiven":true,"isMine":true,)"
    R"("isChosenHelper":true,"expiresAt":"2026-12-15T14:00:00Z","extendAvailableAt":"2026-12-15T13:30:00Z",)"
    R"("prosAvailableAt":"2026-12-15T15:30:00+03:00","prosCalled":true,"chatAvailable":true,)"
    R"("chatClosesAt":"2026-12-16T12:00:00Z"})";
// Times are given as text and must come back spelt as they arrived: prosAvailableAt keeps its
// +03:00 and is not turned into UTC. The meeting code is text as well, so the zeros of "0042"
// survive.
const RequestDto request{.id = 41,
                         .state = RequestState::CONFIRMED,
                         .wave = 2,
                         .terrain = Terrain::RURAL,
                         .point = point,
                         .pointIsExact = true,
                         .description = "Спустило колесо",
                         .aiCard = aiCard,
                         .vehicle = vehicle,
                         .requesterName = "Иван",
                         .requesterAvatarUrl = "https://cdn.example/i.jpg",
                         .rewardRub = 500,
                         .meetCode = "0042",
                         .responses = {response},
                         .chosen = response,
                         .contact = contact,
                         .myResponse = response,
                         .pros = {pro},
                         .photos = {photo},
                         .outcome = Outcome::HELPED,
                         .cancelReason = "self",
                         .unverified = true,
                         .roadDistanceM = 1200,
                         .etaS = 300,
                         .createdAt = "2026-12-15T12:00:00Z",
                         .publishedAt = "2026-12-15T12:01:00Z",
                         .closedAt = "2026-12-15T13:00:00Z",
                         .shareUrl = "https://velmora.example/r/tok",
                         .completedByMe = true,
                         .myReviewGiven = true,
                         .isMine = true,
                         .isChosenHelper = true,
                         .expiresAt = "2026-12-15T14:00:00Z",
                         .extendAvailableAt = "2026-12-15T13:30:00Z",
                         .prosAvailableAt = "2026-12-15T15:30:00+03:00",
                         .prosCalled = true,
                         .chatAvailable = true,
                         .chatClosesAt = "2026-12-16T12:00:00Z"};

// The current position is flat while home is a nested point. Their coordinates differ slightly
// (55.75 against 55.7522), so reading one in place of the other fails.
const QByteArray kPresence =
    R"({"mode":"here","lat":55.75,"lon":37.61,"expiresAt":"2026-12-15T13:00:00Z","intervalSec":300,"home":)" + kPoint +
    R"(,"onDutyUntil":"2026-12-15T20:00:00Z"})";
const PresenceDto presence{.mode = PresenceMode::HERE,
                           .lat = 55.75,
                           .lon = 37.61,
                           .expiresAt = "2026-12-15T13:00:00Z",
                           .intervalSec = 300,
                           .home = point,
                           .onDutyUntil = "2026-12-15T20:00:00Z"};

// A flag whose default is false has to be true here, or the check against defaults in
// expectWireForm would reject it.
const QByteArray kLinks = R"({"hasTelegram":true,"tgReachable":true,"hasVk":true,"vkReachable":true})";
const LinksDto links{.hasTelegram = true, .tgReachable = true, .hasVk = true, .vkReachable = true};

// The rating 4.8 has no exact binary form, so this also shows that the encoder writes the short
// decimal again.
const QByteArray kStats = R"({"helpedCount":4,"rating":4.8,"reviewsCount":2})";
const StatsDto stats{.helpedCount = 4, .rating = 4.8, .reviewsCount = 2};

// The vehicle appears twice, once as a single object and once as the sole entry of a list, so both
// shapes are read and written. Presence, links and stats are nested objects, each tested on its
// own as well.
const QByteArray kMe = R"({"id":81,"displayName":"Иван","phone":"+79001112233","vehicle":)" + kVehicle +
                       R"(,"vehicles":[)" + kVehicle +
                       R"(],"equipment":["rope"],"avatarUrl":"https://cdn.example/me.jpg","readiness":["tow"],)"
                       R"("presence":)" +
                       kPresence + R"(,"links":)" + kLinks + R"(,"stats":)" + kStats +
                       R"(,"isTest":true,"consentGiven":true,"proId":9,"proName":"Буксир Иван",)"
                       R"("proApplicationStatus":"approved","isAdmin":true})";
// Here readiness and equipment are lists of string codes, and proApplicationStatus is plain text
// too, so their wire values are the literals themselves, with no enumeration between.
const Me me{.id = 81,
            .displayName = "Иван",
            .phone = "+79001112233",
            .vehicle = vehicle,
            .vehicles = {vehicle},
            .equipment = {"rope"},
            .avatarUrl = "https://cdn.example/me.jpg",
            .readiness = {"tow"},
            .presence = presence,
            .links = links,
            .stats = stats,
            .isTest = true,
            .consentGiven = true,
            .proId = 9,
            .proName = "Буксир Иван",
            .proApplicationStatus = "approved",
            .isAdmin = true};

// Used alone, inside a message's list of actions and as the single action of a message being sent.
const QByteArray kChatAction = R"({"kind":"clarify","label":"Уточнить","failureCode":"tire"})";
const ChatAction chatAction{.kind = "clarify", .label = "Уточнить", .failureCode = "tire"};

const QByteArray kMapPoint = R"({"lat":55.75,"lon":37.61,"kind":"helper"})";
const MapPoint mapPoint{.lat = 55.75, .lon = 37.61, .kind = "helper"};

// Urgency is an enumeration here as in the card, while the failure code stays a plain string.
const QByteArray kMapRequest =
    R"({"id":41,"lat":55.75,"lon":37.61,"failureCode":"tire","urgency":"low","title":"Прокол"})";
const MapRequest mapRequest{
    .id = 41, .lat = 55.75, .lon = 37.61, .failureCode = "tire", .urgency = Urgency::LOW, .title = "Прокол"};

}  // namespace

// The record type is deduced from the second argument alone, which lets the document be passed as
// a plain literal and converted to QByteArray.
TEST(WireForm, PositionsEventsAndErrors) {
    expectWireForm(kPoint, point);
    // "chosen" occurs twice with different types behind it: state is a RequestState and status a
    // ResponseStatus, so both tables must know the word.
    expectWireForm(R"({"type":"response.status","requestId":41,"responseId":31,"state":"chosen","wave":2,)"
                   R"("status":"chosen","lat":55.75,"lon":37.61,"at":"2026-12-15T12:10:00Z"})",
                   SseEventDto{.type = "response.status",
                               .requestId = 41,
                               .responseId = 31,
                               .state = RequestState::CHOSEN,
                               .wave = 2,
                               .status = ResponseStatus::CHOSEN,
                               .lat = 55.75,
                               .lon = 37.61,
                               .at = "2026-12-15T12:10:00Z"});
    // The details form a map with free keys instead of a record with a field table. The pairs must
    // be written in the order in which they were given.
    expectWireForm(R"({"error":"forbidden","message":"Нет доступа","details":{"field":"phone","reason":"taken"}})",
                   ErrorPayload{.error = "forbidden",
                                .message = "Нет доступа",
                                .details = OrderedMap<QString>{{"field", "phone"}, {"reason", "taken"}}});
}

// The parts are checked alone before the request that contains them. A misspelt vehicle key then
// fails first on the small document, where it is easy to find, and again on the larger ones.
TEST(WireForm, RequestAndWhatItCarries) {
    expectWireForm(kVehicle, vehicle);
    expectWireForm(kAiCard, aiCard);
    expectWireForm(kHelper, helper);
    expectWireForm(kResponse, response);
    expectWireForm(kContact, contact);
    expectWireForm(kPro, pro);
    expectWireForm(kPhoto, photo);
    expectWireForm(kRequest, request);
    // The item has a wave of its own beside the one inside the request; here both are 2.
    expectWireForm(R"({"request":)" + kRequest + R"(,"wave":2})", InboxItem{.request = request, .wave = 2});
    expectWireForm(R"({"request":)" + kRequest + R"(,"role":"requester"})",
                   HistoryItem{.request = request, .role = "requester"});
    expectWireForm(R"({"lat":55.75,"lon":37.61,"at":"2026-12-15T12:10:00Z"})",
                   TrackPoint{.lat = 55.75, .lon = 37.61, .at = "2026-12-15T12:10:00Z"});
    expectWireForm(R"({"url":"https://velmora.example/r/tok"})", ShareDto{.url = "https://velmora.example/r/tok"});
}

TEST(WireForm, MapRecords) {
    expectWireForm(kMapPoint, mapPoint);
    expectWireForm(kMapRequest, mapRequest);
    expectWireForm(R"({"lat":55.75,"lon":37.61,"kind":"fuel","title":"АЗС","highlighted":true})",
                   MapPoi{.lat = 55.75, .lon = 37.61, .kind = "fuel", .title = "АЗС", .highlighted = true});
    // The counts are fields in their own right and are not derived from the lists: helpersCount is
    // 3 although the list holds one helper, and it must be read and written as 3.
    expectWireForm(
        R"({"helpers":[)" + kMapPoint + R"(],"helpersCount":3,"requests":[)" + kMapRequest + R"(],"waitingCount":1})",
        MapNearby{.helpers = {mapPoint}, .helpersCount = 3, .requests = {mapRequest}, .waitingCount = 1});
}

TEST(WireForm, UserAndPros) {
    expectWireForm(kPresence, presence);
    expectWireForm(kLinks, links);
    expectWireForm(kStats, stats);
    expectWireForm(kMe, me);
    // Shares most of its keys with the pro document above but orders them differently: the
    // coordinates come before the note here and after it there. Key order belongs to each record,
    // so one cannot be copied from the other.
    expectWireForm(
        R"({"name":"Шиномонтаж","kind":"tire","phone":"+79000000000","lat":55.5,"lon":37.25,"note":"Круглосуточно"})",
        ProApplyDto{.name = "Шиномонтаж",
                    .kind = "tire",
                    .phone = "+79000000000",
                    .lat = 55.5,
                    .lon = 37.25,
                    .note = "Круглосуточно"});
}

TEST(WireForm, AssistantAndConversation) {
    expectWireForm(kChatAction, chatAction);
    // The closing bracket ends the list of actions and the brace ends the message; the spliced
    // action brings its own braces.
    expectWireForm(R"({"id":1,"role":"assistant","content":"Что случилось?","at":"2026-12-15T12:00:00Z","actions":[)" +
                       kChatAction + "]}",
                   ChatMessage{.id = 1,
                               .role = "assistant",
                               .content = "Что случилось?",
                               .at = "2026-12-15T12:00:00Z",
                               .actions = {chatAction}});
    expectWireForm(R"({"text":"Пробил колесо","action":)" + kChatAction + "}",
                   ChatSend{.text = "Пробил колесо", .action = chatAction});
    expectWireForm(R"({"role":"user","content":"Колесо","at":"2026-12-15T12:00:00Z"})",
                   AiMessage{.role = "user", .content = "Колесо", .at = "2026-12-15T12:00:00Z"});
    // In a stored message kind comes before text, while in the message to send, just below, text
    // comes first.
    expectWireForm(
        R"({"id":5,"mine":true,"kind":"voice","text":"Подъезжаю","at":"2026-12-15T12:20:00Z"})",
        RequestMessageDto{.id = 5, .mine = true, .kind = "voice", .text = "Подъезжаю", .at = "2026-12-15T12:20:00Z"});
    expectWireForm(R"({"text":"Подъезжаю","kind":"quick"})", SendMessageDto{.text = "Подъезжаю", .kind = "quick"});
}

TEST(WireForm, DraftBodies) {
    // The vehicle is named by its id alone, the same 12 as in the vehicle document, and the
    // coordinates are flat.
    expectWireForm(
        R"({"description":"Спустило колесо","voiceInput":true,"lat":55.75,"lon":37.61,"fromChat":true,"vehicleId":12})",
        DraftCreate{.description = "Спустило колесо",
                    .voiceInput = true,
                    .lat = 55.75,
                    .lon = 37.61,
                    .fromChat = true,
                    .vehicleId = 12});
    expectWireForm(R"({"typicalRub":800,"hint":"Ночью дороже"})",
                   RewardSuggestion{.typicalRub = 800, .hint = "Ночью дороже"});
    expectWireForm(R"({"failureCode":"other","equipmentNeeded":["jack"]})",
                   ManualCard{.failureCode = "other", .equipmentNeeded = {"jack"}});
    expectWireForm(R"({"text":"Заднее левое"})", AnswerDto{.text = "Заднее левое"});
    // Wraps a whole request, so this document repeats the nesting of the large one with one more
    // level around it.
    expectWireForm(R"({"request":)" + kRequest + R"(,"assistantMessage":"Понял"})",
                   AnswerResult{.request = request, .assistantMessage = "Понял"});
}

TEST(WireForm, SignInAndVersion) {
    // The group id is quoted digits and has to remain text.
    expectWireForm(R"({"version":"1.4.0","knowledgeHash":"k7","env":"test","telegramBot":"velmora_bot",)"
                   R"("vkGroupId":"123456"})",
                   VersionInfo{.version = "1.4.0",
                               .knowledgeHash = "k7",
                               .env = "test",
                               .telegramBot = "velmora_bot",
                               .vkGroupId = "123456"});
    expectWireForm(R"({"token":"s1","user":)" + kMe + R"(,"isNew":true})",
                   AuthSession{.token = "s1", .user = me, .isNew = true});
    // The client is an enumeration written in lower case, so ClientKind::IOS becomes "ios"; the
    // three sign-in bodies share it.
    expectWireForm(R"({"accessToken":"vk-token","client":"ios"})",
                   VkIdAuth{.accessToken = "vk-token", .client = ClientKind::IOS});
    expectWireForm(R"({"login":"driver","secret":"s3cret","client":"android"})",
                   TestAuth{.login = "driver", .secret = "s3cret", .client = ClientKind::ANDROID});
    expectWireForm(R"({"code":"c1","client":"ios"})", CodeExchange{.code = "c1", .client = ClientKind::IOS});
}

TEST(WireForm, ProfileCommandBodies) {
    // An empty phone is a value to send, not a missing one. The check against defaults passes only
    // if the record tells an empty string from an unset field, and the key must still be written.
    expectWireForm(R"({"displayName":"Иван","phone":"","consent":true})",
                   MePatch{.displayName = "Иван", .phone = "", .consent = true});
    // Home is sent as two flat numbers, homeLat and homeLon, whereas the presence read back holds
    // it as a nested point.
    expectWireForm(R"({"mode":"stream","lat":55.75,"lon":37.61,"ttlSec":600,"intervalSec":120,"homeLat":55.5,)"
                   R"("homeLon":37.25,"onDutyUntil":"2026-12-15T20:00:00Z"})",
                   PresenceUpdate{.mode = PresenceMode::STREAM,
                                  .lat = 55.75,
                                  .lon = 37.61,
                                  .ttlSec = 600,
                                  .intervalSec = 120,
                                  .homeLat = 55.5,
                                  .homeLon = 37.25,
                                  .onDutyUntil = "2026-12-15T20:00:00Z"});
    // The list is wrapped in an object under "codes" instead of being sent as a bare array.
    expectWireForm(R"({"codes":["rope","jack"]})", CodesDto{.codes = {"rope", "jack"}});
    expectWireForm(R"({"platform":"android_rustore","token":"push-1"})",
                   DeviceTokenDto{.platform = "android_rustore", .token = "push-1"});
    // Slashes, the question mark and the equals sign must be written as they are: an escaped slash
    // would be valid JSON but different bytes.
    expectWireForm(R"({"url":"https://t.me/velmora_bot?start=abc"})",
                   TelegramLinkDto{.url = "https://t.me/velmora_bot?start=abc"});
}

TEST(WireForm, RequestCommandBodies) {
    // As with the empty phone, zero must differ from the default: a reward of 0 is written out and
    // is not the same as leaving the reward unset.
    expectWireForm(R"({"rewardRub":0})", PublishDto{.rewardRub = 0});
    expectWireForm(R"({"responseId":31})", ChooseDto{.responseId = 31});
    expectWireForm(R"({"reason":"changed"})", CancelDto{.reason = "changed"});
    // The result is plain text here, while the outcome in a request is an enumeration.
    expectWireForm(R"({"result":"not_helped","comment":"Не дождался"})",
                   CompleteDto{.result = "not_helped", .comment = "Не дождался"});
    expectWireForm(R"({"score":4,"text":"Спасибо"})", ReviewDto{.score = 4, .text = "Спасибо"});
    expectWireForm(R"({"comment":"Есть трос"})", RespondDto{.comment = "Есть трос"});
    expectWireForm(R"({"code":"0042"})", CodeDto{.code = "0042"});
}
