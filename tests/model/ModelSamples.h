/*
 * Builds one filled-in sample per record for the codec tests, with larger records made from the
 * smaller samples, as request() takes in aiCard(), vehicle(), pro() and photo(). The values are
 * given by position, so they must follow the order of the fields in the model. Each call returns a
 * fresh value, so a test may change its copy without touching another's. The round-trip test
 * compares the samples with blank records and fails on a field left at its default.
 */
#pragma once

// Records with every field set away from its default, so that a field the codec drops shows.

#include "model/Model.h"

namespace velmora::model::samples {

// Positional values are matched to fields by order alone. A field added in the middle of the
// record shifts all that follow, and neighbours of the same type, such as the leading texts, can
// trade places without a compile error.
inline VehicleDto vehicle() {
    return {"Lada",
            "Vesta",
            "Белый",
            "А123ВС77",
            Drive::FWD,
            Fuel::PETROL,
            11,
            true,
            95,
            {"tow_rope", "jack"},
            true,
            VehicleType::TRUCK,
            Gearbox::ROBOT,
            true};
}

// The moderation and the closing 2 are chosen against the defaults: a card read from an empty
// object comes back with "ok" and level 3.
inline AiCard aiCard() {
    return {"flat_tyre",
            Confidence::LOW,
            {"jack", "wrench"},
            {"compressor"},
            Urgency::HIGH,
            "На трассе",
            {"Какое колесо?", "Есть запаска?"},
            {"Включите аварийку"},
            Moderation::OFFTOPIC,
            "Пробито колесо",
            2};
}

inline HelperView helperView() { return {21, "Пётр", vehicle(), 4.5, 12, true, "https://example.org/a.png", true}; }

// The id can be chosen so that request() can hold responses 31, 32 and 33 that do not compare
// equal. The second number, 41, is the default id of request().
inline ResponseDto response(qint64 id = 31) {
    return {id, 41, helperView(), "Буду через 10 минут", 2500, 600, ResponseStatus::CHOSEN, "2026-12-15T12:00:00Z"};
}

inline ContactView contact() { return {"Пётр", "+79990001122", "petr_help", "12345", "В456ОР99"}; }

inline ProDto pro() {
    return {51,   "Эвакуатор 24", "tow", "+74950000000", 1200, "Круглосуточно", {"flat_tyre", "no_start"},
            55.7, 37.6,           true};
}

inline ProApplyDto proApply() { return {"Шиномонтаж", "tire", "+79991234567", 55.75, 37.61, "Выезд по городу"}; }

inline PhotoDto photo() { return {61, PhotoKind::AFTER, "https://example.org/p.jpg"}; }

inline TrackPoint trackPoint() { return {55.751, 37.617, "2026-12-15T12:01:00Z"}; }

inline ShareDto share() { return {"https://example.org/s/abc"}; }

// The id can be chosen so that lists can hold requests that differ. Response 31 appears both in
// the list and on its own, while 33 is outside the list, so a mix-up between these fields shows in
// the comparison.
inline RequestDto request(qint64 id = 41) {
    return {id,
            RequestState::CONFIRMED,
            2,
            Terrain::RURAL,
            {55.7522, 37.6156},
            true,
            "Пробил колесо на МКАД, нет домкрата",
            aiCard(),
            vehicle(),
            "Иван",
            "https://example.org/i.png",
            1500,
            "0421",
            {response(31), response(32)},
            response(31),
            contact(),
            response(33),
            {pro()},
            {photo()},
            Outcome::HELPED,
            "changed",
            true,
            3100,
            480,
            "2026-12-15T11:50:00Z",
            "2026-12-15T11:52:00Z",
            "2026-12-15T12:30:00Z",
            "https://example.org/s/abc",
            true,
            true,
            true,
            true,
            "2026-12-15T13:00:00+03:00",
            "2026-12-15T12:20:00Z",
            "2026-12-15T12:25:00Z",
            true,
            true,
            "2026-12-16T12:00:00Z"};
}

// The 3 differs from the 2 inside the request, so the item's own number cannot be mistaken for the
// nested one.
inline InboxItem inboxItem(qint64 id = 41) { return {request(id), 3}; }

inline HistoryItem historyItem() { return {request(), "helper"}; }

inline MapPoint mapPoint() { return {55.76, 37.62, "helper"}; }

inline MapRequest mapRequest() { return {71, 55.77, 37.63, "no_fuel", Urgency::MEDIUM, "Кончился бензин"}; }

inline MapPoi mapPoi() { return {55.78, 37.64, "fuel", "АЗС", true}; }

// The counts 5 and 2 deliberately disagree with the list sizes 2 and 1: they are values of their
// own and would not survive a round trip if they were worked out from the lists.
inline MapNearby mapNearby() { return {{mapPoint(), mapPoint()}, 5, {mapRequest()}, 2}; }

inline PresenceDto presence() {
    return {PresenceMode::HERE, 55.7, 37.6, "2026-12-15T14:00:00Z", 300, LatLon{55.8, 37.5}, "2026-12-15T20:00:00Z"};
}

inline StatsDto stats() { return {7, 4.8, 6}; }

// The flags read as false when absent, so each must be true here.
inline LinksDto links() { return {true, true, true, true}; }

// The second vehicle gives just four texts and leaves the rest at their defaults, so the list
// mixes a full record with a sparse one.
inline Me me() {
    return {81,
            "Иван Петров",
            "+79990000000",
            vehicle(),
            {vehicle(), VehicleDto{"Kia", "Rio", "Синий", "Х001ХХ77"}},
            {"jack"},
            "https://example.org/me.png",
            {"tow", "jump_start"},
            presence(),
            links(),
            stats(),
            true,
            true,
            91,
            "Иван-эвакуатор",
            "approved",
            true};
}

inline ChatAction chatAction() { return {"clarify", "Уточнить", "flat_tyre"}; }

// The second action stops after its label, so a nested record with an absent value is written and
// read beside a full one.
inline ChatMessage chatMessage() {
    return {
        101, "assistant", "Что случилось?", "2026-12-15T12:00:00Z", {chatAction(), ChatAction{"create", "Создать"}}};
}

inline ChatSend chatSend() { return {"Не заводится", chatAction()}; }

inline AiMessage aiMessage() { return {"user", "Колесо спустило", "2026-12-15T12:00:00Z"}; }

inline DraftCreate draftCreate() { return {"Не заводится", true, 55.7, 37.6, true, 11}; }

inline RewardSuggestion rewardSuggestion() { return {700, "Обычно 500–1000 ₽"}; }

inline ManualCard manualCard() { return {"other", {"jack"}}; }

inline AnswerDto answer() { return {"Переднее левое"}; }

inline AnswerResult answerResult() { return {request(), "Спасибо, понял"}; }

inline RequestMessageDto requestMessage() { return {111, true, "voice", "Я на месте", "2026-12-15T12:10:00Z"}; }

// The kind is "quick" because an absent one reads as "text".
inline SendMessageDto sendMessage() { return {"Подъезжаю", "quick"}; }

inline VersionInfo version() { return {"1.4.2", "abc123", "test", "velmora_bot", "2000001"}; }

inline AuthSession authSession() { return {"token-1", me(), true}; }

// The client is IOS because an absent one reads as android here; testAuth() uses ANDROID because
// its own default is web.
inline VkIdAuth vkIdAuth() { return {"vk-access", ClientKind::IOS}; }

inline TestAuth testAuth() { return {"tester", "s3cret", ClientKind::ANDROID}; }

inline CodeExchange codeExchange() { return {"one-time", ClientKind::IOS}; }

// The empty text counts as set: the field's default is no value at all, and the codec writes ""
// for it instead of leaving the key out.
inline MePatch mePatch() { return {"Иван", "", true}; }

inline PresenceUpdate presenceUpdate() {
    return {PresenceMode::STREAM, 55.7, 37.6, 600, 120, 55.8, 37.5, "2026-12-15T20:00:00Z"};
}

inline CodesDto codes() { return {{"jack", "tow_rope"}}; }

inline DeviceTokenDto deviceToken() { return {"android_rustore", "push-token"}; }

inline TelegramLinkDto telegramLink() { return {"https://t.me/velmora_bot?start=x"}; }

// Zero is not the default here. A blank record writes {}, while this one writes {"rewardRub":0}.
inline PublishDto publish() { return {0}; }

inline ChooseDto choose() { return {31}; }

inline CancelDto cancel() { return {"outside"}; }

inline CompleteDto complete() { return {"not_helped", "Не дождался"}; }

inline ReviewDto review() { return {4, "Спасибо!"}; }

inline RespondDto respond() { return {"Есть домкрат"}; }

inline CodeDto code() { return {"0042"}; }

// The only negative coordinate among the samples, so a lost sign would show here.
inline LatLon latLon() { return {-33.8688, 151.2093}; }

inline SseEventDto event() {
    return {"response.status",      41,   31,   RequestState::CHOSEN,  2,
            ResponseStatus::CHOSEN, 55.7, 37.6, "2026-12-15T12:00:00Z"};
}

inline ErrorPayload errorPayload() {
    return {"validation", "Проверьте поля", OrderedMap<QString>{{"phone", "bad"}, {"name", "empty"}}};
}

}  // namespace velmora::model::samples
