#pragma once

// The conversation between a requester and the chosen helper.

#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// One message of the conversation; kinds beyond the ones the client sends are shown alike.
struct RequestMessageDto {
    qint64 id = 0;
    bool mine = false;
    QString kind{};
    std::optional<QString> text{};
    QString at{};

    bool operator==(const RequestMessageDto&) const = default;
};

constexpr auto describe(RecordTag<RequestMessageDto>) {
    using R = RequestMessageDto;
    return std::tuple{required("id", &R::id), required("mine", &R::mine), required("kind", &R::kind),
                      field("text", &R::text), required("at", &R::at)};
}

// A new message: "text" typed, "voice" dictated, "quick" a ready-made reply.
struct SendMessageDto {
    QString text{};
    QString kind = QStringLiteral("text");

    bool operator==(const SendMessageDto&) const = default;
};

constexpr auto describe(RecordTag<SendMessageDto>) {
    using R = SendMessageDto;
    return std::tuple{required("text", &R::text), field("kind", &R::kind)};
}

}  // namespace velmora::model
