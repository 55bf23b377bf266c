// Feeds every record of the wire, alone and as a list, to the decoder. The first byte picks the
// record; the rest is the document. A document the decoder accepts must write out and read back
// equal, and write the same bytes again: the client re-sends what it read (drafts, patches), so a
// value that changes on the way through is a fault as much as a crash is.

#include "Expect.h"
#include "geo/Knowledge.h"
#include "model/Model.h"

#include <QByteArrayView>
#include <QList>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using namespace velmora::model;
using namespace velmora::geo;

template <class T>
void readBack(QByteArrayView json) {
    T first{};
    try {
        first = decode<T>(json);
    } catch (const DecodeError&) {
        return;
    }
    const QByteArray written = encode(first);
    const T second = decode<T>(written);
    velmora::fuzz::expect(second == first, "a decoded record reads back equal from what it writes");
    velmora::fuzz::expect(encode(second) == written, "a record read back writes the same bytes");
}

template <class... T>
constexpr auto readersOf() {
    using Reader = void (*)(QByteArrayView);
    return std::array<Reader, 2 * sizeof...(T)>{readBack<T>..., readBack<QList<T>>...};
}

constexpr auto readers =
    readersOf<AiCard, AiMessage, AnswerDto, AnswerResult, AuthSession, CancelDto, ChatAction, ChatMessage, ChatSend,
              Checklist, ChooseDto, CodeDto, CodeExchange, CodesDto, CompleteDto, ContactView, DeviceTokenDto,
              DraftCreate, EquipmentItem, ErrorPayload, FailureType, HelperView, HistoryItem, InboxItem, Knowledge,
              LatLon, LinksDto, ManualCard, MapNearby, MapPoi, MapPoint, MapRequest, Me, MePatch, PhotoDto, PresenceDto,
              PresenceUpdate, ProApplyDto, ProDto, PublishDto, ReadinessItem, RequestDto, RequestMessageDto, RespondDto,
              ResponseDto, ReviewDto, RewardHint, RewardSuggestion, SendMessageDto, ShareDto, SseEventDto, StatsDto,
              TelegramLinkDto, TerrainParams, TestAuth, TrackPoint, VehicleDto, VersionInfo, VkIdAuth, WaveParams,
              WaveSpec>();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    readers[data[0] % readers.size()](velmora::fuzz::bytes(data + 1, size - 1));
    return 0;
}
