#pragma once

// From a driver's description to a draft ready to publish.

#include "model/Record.h"
#include "model/RequestDto.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// Turns a description, a point and a vehicle into a draft request.
struct DraftCreate {
    QString description{};
    bool voiceInput = false;
    double lat = 0;
    double lon = 0;
    bool fromChat = false;
    std::optional<qint64> vehicleId{};

    bool operator==(const DraftCreate&) const = default;
};

constexpr auto describe(RecordTag<DraftCreate>) {
    using R = DraftCreate;
    return std::tuple{required("description", &R::description),
                      field("voiceInput", &R::voiceInput),
                      required("lat", &R::lat),
                      required("lon", &R::lon),
                      field("fromChat", &R::fromChat),
                      field("vehicleId", &R::vehicleId)};
}

// The typical reward for a kind of help near a point.
struct RewardSuggestion {
    std::optional<qint32> typicalRub{};
    std::optional<QString> hint{};

    bool operator==(const RewardSuggestion&) const = default;
};

constexpr auto describe(RecordTag<RewardSuggestion>) {
    using R = RewardSuggestion;
    return std::tuple{field("typicalRub", &R::typicalRub), field("hint", &R::hint)};
}

// The failure type picked by hand in place of the assistant's guess.
struct ManualCard {
    QString failureCode{};
    QList<QString> equipmentNeeded{};

    bool operator==(const ManualCard&) const = default;
};

constexpr auto describe(RecordTag<ManualCard>) {
    using R = ManualCard;
    return std::tuple{required("failureCode", &R::failureCode), field("equipmentNeeded", &R::equipmentNeeded)};
}

// The driver's answer to the assistant's questions.
struct AnswerDto {
    QString text{};

    bool operator==(const AnswerDto&) const = default;
};

constexpr auto describe(RecordTag<AnswerDto>) {
    using R = AnswerDto;
    return std::tuple{required("text", &R::text)};
}

// The request as an answer left it.
struct AnswerResult {
    RequestDto request{};
    std::optional<QString> assistantMessage{};

    bool operator==(const AnswerResult&) const = default;
};

constexpr auto describe(RecordTag<AnswerResult>) {
    using R = AnswerResult;
    return std::tuple{required("request", &R::request), field("assistantMessage", &R::assistantMessage)};
}

}  // namespace velmora::model
