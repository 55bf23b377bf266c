#pragma once

#include "model/Enumerations.h"
#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::geo {

// One kind of breakdown of the reference base. The client reads only the code, the title, the
// search phrases and the vehicle types; the rest travels along unchanged.
struct FailureType {
    QString code{};
    QString title{};
    QList<QString> signs{};
    QList<QString> phrases{};
    QList<QString> equipment{};
    QList<QString> alt{};
    model::Urgency urgencyHint = model::Urgency::MEDIUM;
    std::optional<QString> danger{};
    std::optional<QString> checklist{};
    QList<QString> selfHelp{};
    bool needsTow = false;
    // Wire names of vehicle types ("car", "moto", "truck"); empty means every type. Kept as texts so
    // that a type this client does not know yet leaves the base readable.
    QList<QString> types{};

    bool operator==(const FailureType&) const = default;
};

constexpr auto describe(model::RecordTag<FailureType>) {
    using model::field, model::required;
    using R = FailureType;
    return std::tuple{
        required("code", &R::code),
        required("title", &R::title),
        field("signs", &R::signs),
        field("phrases", &R::phrases),
        field("equipment", &R::equipment),
        field("alt", &R::alt),
        field("urgencyHint", &R::urgencyHint),
        field("danger", &R::danger),
        field("checklist", &R::checklist),
        field("selfHelp", &R::selfHelp),
        field("needsTow", &R::needsTow),
        field("types", &R::types),
    };
}

using model::qHash;

}  // namespace velmora::geo
