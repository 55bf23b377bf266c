#pragma once

#include "model/OrderedMap.h"
#include "model/Record.h"

#include <QString>

#include <optional>

namespace velmora::model {

// The body of a failed answer, and the description of every failed call.
struct ErrorPayload {
    QString error{};
    QString message{};
    std::optional<OrderedMap<QString>> details{};

    bool operator==(const ErrorPayload&) const = default;
};

constexpr auto describe(RecordTag<ErrorPayload>) {
    using R = ErrorPayload;
    return std::tuple{required("error", &R::error), required("message", &R::message), field("details", &R::details)};
}

}  // namespace velmora::model
