#pragma once

#include "model/Record.h"

#include <QString>

#include <optional>

namespace velmora::geo {

// One kind of help a user can declare themselves ready to give.
struct ReadinessItem {
    QString code{};
    QString title{};
    std::optional<QString> icon{};

    bool operator==(const ReadinessItem&) const = default;
};

constexpr auto describe(model::RecordTag<ReadinessItem>) {
    using model::field, model::required;
    using R = ReadinessItem;
    return std::tuple{
        required("code", &R::code),
        required("title", &R::title),
        field("icon", &R::icon),
    };
}

using model::qHash;

}  // namespace velmora::geo
