#pragma once

// The assistant chat, and the assistant dialogue that belongs to one request.

#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// An action the assistant offers; it goes back to the service unchanged when taken.
struct ChatAction {
    QString kind{};
    QString label{};
    std::optional<QString> failureCode{};

    bool operator==(const ChatAction&) const = default;
};

constexpr auto describe(RecordTag<ChatAction>) {
    using R = ChatAction;
    return std::tuple{required("kind", &R::kind), required("label", &R::label), field("failureCode", &R::failureCode)};
}

// One message of the assistant chat; role "user" marks the driver's own.
struct ChatMessage {
    qint64 id = 0;
    QString role{};
    QString content{};
    QString at{};
    QList<ChatAction> actions{};

    bool operator==(const ChatMessage&) const = default;
};

constexpr auto describe(RecordTag<ChatMessage>) {
    using R = ChatMessage;
    return std::tuple{required("id", &R::id), required("role", &R::role), required("content", &R::content),
                      required("at", &R::at), field("actions", &R::actions)};
}

// A typed message or a taken action; exactly one of the two is set.
struct ChatSend {
    std::optional<QString> text{};
    std::optional<ChatAction> action{};

    bool operator==(const ChatSend&) const = default;
};

constexpr auto describe(RecordTag<ChatSend>) {
    using R = ChatSend;
    return std::tuple{field("text", &R::text), field("action", &R::action)};
}

// One line of a request's assistant dialogue.
struct AiMessage {
    QString role{};
    QString content{};
    QString at{};

    bool operator==(const AiMessage&) const = default;
};

constexpr auto describe(RecordTag<AiMessage>) {
    using R = AiMessage;
    return std::tuple{required("role", &R::role), required("content", &R::content), required("at", &R::at)};
}

}  // namespace velmora::model
