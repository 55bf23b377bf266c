#pragma once

#include "model/Enumerations.h"
#include "model/Record.h"

#include <QString>

#include <optional>

namespace velmora::geo {

// The service's typical reward for one failure type in one kind of terrain.
struct RewardHint {
    QString failureCode{};
    model::Terrain terrain{};
    qint32 typicalRub{};
    std::optional<QString> hint{};

    bool operator==(const RewardHint&) const = default;
};

constexpr auto describe(model::RecordTag<RewardHint>) {
    using model::field, model::required;
    using R = RewardHint;
    return std::tuple{
        required("failureCode", &R::failureCode),
        required("terrain", &R::terrain),
        required("typicalRub", &R::typicalRub),
        field("hint", &R::hint),
    };
}

using model::qHash;

}  // namespace velmora::geo
