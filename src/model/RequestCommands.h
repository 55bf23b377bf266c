#pragma once

// The bodies of the commands that move a request through its life.

#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// Publishes a draft; no reward is sent as an empty object.
struct PublishDto {
    std::optional<qint32> rewardRub{};

    bool operator==(const PublishDto&) const = default;
};

constexpr auto describe(RecordTag<PublishDto>) {
    using R = PublishDto;
    return std::tuple{field("rewardRub", &R::rewardRub)};
}

// Chooses a helper's response.
struct ChooseDto {
    qint64 responseId = 0;

    bool operator==(const ChooseDto&) const = default;
};

constexpr auto describe(RecordTag<ChooseDto>) {
    using R = ChooseDto;
    return std::tuple{required("responseId", &R::responseId)};
}

// Cancels with a reason: "self", "outside", "changed" or "other".
struct CancelDto {
    QString reason{};

    bool operator==(const CancelDto&) const = default;
};

constexpr auto describe(RecordTag<CancelDto>) {
    using R = CancelDto;
    return std::tuple{required("reason", &R::reason)};
}

// One side's verdict on a confirmed request: "helped" or "not_helped".
struct CompleteDto {
    QString result{};
    std::optional<QString> comment{};

    bool operator==(const CompleteDto&) const = default;
};

constexpr auto describe(RecordTag<CompleteDto>) {
    using R = CompleteDto;
    return std::tuple{required("result", &R::result), field("comment", &R::comment)};
}

// A rating from 1 to 5 with an optional text.
struct ReviewDto {
    qint32 score = 0;
    std::optional<QString> text{};

    bool operator==(const ReviewDto&) const = default;
};

constexpr auto describe(RecordTag<ReviewDto>) {
    using R = ReviewDto;
    return std::tuple{required("score", &R::score), field("text", &R::text)};
}

// A helper's response with an optional note.
struct RespondDto {
    std::optional<QString> comment{};

    bool operator==(const RespondDto&) const = default;
};

constexpr auto describe(RecordTag<RespondDto>) {
    using R = RespondDto;
    return std::tuple{field("comment", &R::comment)};
}

// The four-digit meeting code, leading zeros kept.
struct CodeDto {
    QString code{};

    bool operator==(const CodeDto&) const = default;
};

constexpr auto describe(RecordTag<CodeDto>) {
    using R = CodeDto;
    return std::tuple{required("code", &R::code)};
}

}  // namespace velmora::model
