#pragma once

#include "model/Record.h"

#include <QList>
#include <QString>

namespace velmora::geo {

// One checklist of the checklists screen: a title and its steps in order.
struct Checklist {
    QString code{};
    QString title{};
    QList<QString> steps{};
    QList<QString> appliesTo{};

    bool operator==(const Checklist&) const = default;
};

constexpr auto describe(model::RecordTag<Checklist>) {
    using model::field, model::required;
    using R = Checklist;
    return std::tuple{
        required("code", &R::code),
        required("title", &R::title),
        required("steps", &R::steps),
        field("appliesTo", &R::appliesTo),
    };
}

using model::qHash;

}  // namespace velmora::geo
