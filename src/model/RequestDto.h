/*
 * Carries a help request between the service's JSON and the program as plain aggregates, each
 * paired with a descriptor table that drives its reading, writing and hashing. Nested records such
 * as the vehicle, the responses and the photos are handled through tables of their own. A member
 * and its row have to change together: a member without a row would still count in the defaulted
 * equality, yet would be neither read, written nor hashed. The inbox and history records wrap a
 * whole request by value and add one fact about it.
 */
#pragma once

#include "model/AiCard.h"
#include "model/ContactView.h"
#include "model/Enumerations.h"
#include "model/LatLon.h"
#include "model/ProDto.h"
#include "model/Record.h"
#include "model/RequestMedia.h"
#include "model/ResponseDto.h"
#include "model/VehicleDto.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// A help request as the service presents it to the signed-in user; the same record serves the
// requester and the helpers, with the viewer-relative fields answered for the asking user.
// Timestamps stay texts as sent; parseTimestamp reads the ones that matter.
struct RequestDto {
    qint64 id = 0;
    // The initialisers of required members only serve records built in code. A document has to
    // bring the key itself, so a missing state is an error and not a draft.
    RequestState state = RequestState::DRAFT;
    qint32 wave = 0;
    std::optional<Terrain> terrain{};
    LatLon point{};
    bool pointIsExact = false;
    QString description{};
    AiCard aiCard{};
    VehicleDto vehicle{};
    QString requesterName{};
    std::optional<QString> requesterAvatarUrl{};
    // None and 0 stay distinct: they compare unequal, and none hashes to 0 while a present 0 is
    // combined with a seed of 1.
    std::optional<qint32> rewardRub{};
    std::optional<QString> meetCode{};
    // An absent key leaves the list empty, so the two cases look alike afterwards. Order counts in
    // both equality and hash.
    QList<ResponseDto> responses{};
    // Held by value, not as a reference into `responses`; changing an entry there leaves this copy
    // as it was.
    std::optional<ResponseDto> chosen{};
    std::optional<ContactView> contact{};
    std::optional<ResponseDto> myResponse{};
    QList<ProDto> pros{};
    QList<PhotoDto> photos{};
    std::optional<Outcome> outcome{};
    std::optional<QString> cancelReason{};
    // Reads as false when the key is absent, unlike `pointIsExact`, whose key must be present.
    bool unverified = false;
    std::optional<qint32> roadDistanceM{};
    std::optional<qint32> etaS{};
    // Compared as text, so the same instant written once with "Z" and once with "+00:00" makes two
    // records unequal.
    QString createdAt{};
    std::optional<QString> publishedAt{};
    std::optional<QString> closedAt{};
    std::optional<QString> shareUrl{};
    bool completedByMe = false;
    bool myReviewGiven = false;
    bool isMine = false;
    bool isChosenHelper = false;
    std::optional<QString> expiresAt{};
    std::optional<QString> extendAvailableAt{};
    std::optional<QString> prosAvailableAt{};
    bool prosCalled = false;
    bool chatAvailable = false;
    std::optional<QString> chatClosesAt{};

    bool operator==(const RequestDto&) const = default;
};

constexpr auto describe(RecordTag<RequestDto>) {
    using R = RequestDto;
    return std::tuple{required("id", &R::id),
                      required("state", &R::state),
                      required("wave", &R::wave),
                      field("terrain", &R::terrain),
                      required("point", &R::point),
                      required("pointIsExact", &R::pointIsExact),
                      required("description", &R::description),
                      required("aiCard", &R::aiCard),
                      required("vehicle", &R::vehicle),
                      required("requesterName", &R::requesterName),
                      field("requesterAvatarUrl", &R::requesterAvatarUrl),
                      field("rewardRub", &R::rewardRub),
                      field("meetCode", &R::meetCode),
                      field("responses", &R::responses),
                      field("chosen", &R::chosen),
                      field("contact", &R::contact),
                      field("myResponse", &R::myResponse),
                      field("pros", &R::pros),
                      field("photos", &R::photos),
                      field("outcome", &R::outcome),
                      field("cancelReason", &R::cancelReason),
                      field("unverified", &R::unverified),
                      field("roadDistanceM", &R::roadDistanceM),
                      field("etaS", &R::etaS),
                      required("createdAt", &R::createdAt),
                      field("publishedAt", &R::publishedAt),
                      field("closedAt", &R::closedAt),
                      field("shareUrl", &R::shareUrl),
                      field("completedByMe", &R::completedByMe),
                      field("myReviewGiven", &R::myReviewGiven),
                      field("isMine", &R::isMine),
                      field("isChosenHelper", &R::isChosenHelper),
                      field("expiresAt", &R::expiresAt),
                      field("extendAvailableAt", &R::extendAvailableAt),
                      field("prosAvailableAt", &R::prosAvailableAt),
                      field("prosCalled", &R::prosCalled),
                      field("chatAvailable", &R::chatAvailable),
                      field("chatClosesAt", &R::chatClosesAt)};
}

// One request offered to the user as a helper.
struct InboxItem {
    RequestDto request{};
    // Independent of `request.wave`: both keys are required and nothing here makes them agree, so
    // an item with wave 2 around a request with wave 3 is representable and differs from one
    // holding 2 and 2.
    qint32 wave = 0;

    bool operator==(const InboxItem&) const = default;
};

constexpr auto describe(RecordTag<InboxItem>) {
    using R = InboxItem;
    return std::tuple{required("request", &R::request), required("wave", &R::wave)};
}

// One of the user's past or current requests, with the user's role in it ("requester" or another).
struct HistoryItem {
    RequestDto request{};
    QString role{};

    bool operator==(const HistoryItem&) const = default;
};

constexpr auto describe(RecordTag<HistoryItem>) {
    using R = HistoryItem;
    return std::tuple{required("request", &R::request), required("role", &R::role)};
}

}  // namespace velmora::model
