/*
 * Uses one flat record for every kind of event: only `type` has to be present, and whatever else
 * an event leaves out reads as none, so a reader tests each member before using it.
 */
#pragma once

#include "model/Enumerations.h"
#include "model/Record.h"

#include <QString>

#include <optional>

namespace velmora::model {

// The data of one event of the service's events stream.
struct SseEventDto {
    QString type{};
    std::optional<qint64> requestId{};
    std::optional<qint64> responseId{};
    // Optional so that an event without a state is not mistaken for one reporting the
    // enumeration's first or default value.
    std::optional<RequestState> state{};
    std::optional<qint32> wave{};
    std::optional<ResponseStatus> status{};
    std::optional<double> lat{};
    std::optional<double> lon{};
    std::optional<QString> at{};

    bool operator==(const SseEventDto&) const = default;
};

constexpr auto describe(RecordTag<SseEventDto>) {
    using R = SseEventDto;
    return std::tuple{required("type", &R::type),
                      field("requestId", &R::requestId),
                      field("responseId", &R::responseId),
                      field("state", &R::state),
                      field("wave", &R::wave),
                      field("status", &R::status),
                      field("lat", &R::lat),
                      field("lon", &R::lon),
                      field("at", &R::at)};
}

}  // namespace velmora::model
