/*
 * Describes an answer to a request together with a snapshot of the helper who gave it. The helper
 * is nested by value, so each response carries its own copy, and a change in one copy, such as a
 * new rating, makes otherwise equal responses differ.
 */
#pragma once

#include "model/Enumerations.h"
#include "model/Record.h"
#include "model/VehicleDto.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// A responding helper as the requester sees them.
struct HelperView {
    qint64 id = 0;
    QString displayName{};
    std::optional<VehicleDto> vehicle{};
    // None means no rating was given, which a plain double starting at 0 could not tell from a
    // rating of 0.
    std::optional<double> rating{};
    qint32 helpedCount = 0;
    bool unverified = false;
    std::optional<QString> avatarUrl{};
    bool isPro = false;

    bool operator==(const HelperView&) const = default;
};

constexpr auto describe(RecordTag<HelperView>) {
    using R = HelperView;
    return std::tuple{required("id", &R::id),
                      required("displayName", &R::displayName),
                      field("vehicle", &R::vehicle),
                      field("rating", &R::rating),
                      field("helpedCount", &R::helpedCount),
                      field("unverified", &R::unverified),
                      field("avatarUrl", &R::avatarUrl),
                      field("isPro", &R::isPro)};
}

// One helper's response to a request.
struct ResponseDto {
    qint64 id = 0;
    qint64 requestId = 0;
    HelperView helper{};
    std::optional<QString> comment{};
    // Distance and time are separate optionals, so either may be present without the other; test
    // each before use.
    std::optional<qint32> roadDistanceM{};
    std::optional<qint32> etaS{};
    // The key is required, so PENDING is never assumed for a document that lacks it.
    ResponseStatus status = ResponseStatus::PENDING;
    QString createdAt{};

    bool operator==(const ResponseDto&) const = default;
};

constexpr auto describe(RecordTag<ResponseDto>) {
    using R = ResponseDto;
    return std::tuple{
        required("id", &R::id),         required("requestId", &R::requestId),      required("helper", &R::helper),
        field("comment", &R::comment),  field("roadDistanceM", &R::roadDistanceM), field("etaS", &R::etaS),
        required("status", &R::status), required("createdAt", &R::createdAt)};
}

}  // namespace velmora::model
