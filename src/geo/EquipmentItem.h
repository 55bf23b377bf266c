#pragma once

#include "model/Record.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::geo {

// The catch-all code: the group of an item that names none, and the failure picker's extra choice.
inline constexpr QStringView kOtherCode = u"other";

// One thing a vehicle can carry; tiles show items group by group.
struct EquipmentItem {
    QString code{};
    QString title{};
    QString group = kOtherCode.toString();
    // A Tabler Icons name drawn on the tile.
    std::optional<QString> icon{};

    bool operator==(const EquipmentItem&) const = default;
};

constexpr auto describe(model::RecordTag<EquipmentItem>) {
    using model::field, model::required;
    using R = EquipmentItem;
    return std::tuple{
        required("code", &R::code),
        required("title", &R::title),
        field("group", &R::group),
        field("icon", &R::icon),
    };
}

using model::qHash;

}  // namespace velmora::geo
