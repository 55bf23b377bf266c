#pragma once

#include "model/Enumerations.h"
#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// One vehicle of a user. The editors replace it by a changed copy on every edit and send it whole.
// A vehicle the service has not stored yet has no id.
struct VehicleDto {
    QString make{};
    QString model{};
    QString color{};
    QString plate{};
    std::optional<Drive> drive{};
    std::optional<Fuel> fuel{};
    std::optional<qint64> id{};
    bool plateOther = false;
    std::optional<qint32> octane{};
    QList<QString> equipment{};
    bool current = false;
    VehicleType type = VehicleType::CAR;
    std::optional<Gearbox> gearbox{};
    bool trailer = false;

    bool operator==(const VehicleDto&) const = default;
};

constexpr auto describe(RecordTag<VehicleDto>) {
    using R = VehicleDto;
    return std::tuple{required("make", &R::make),    required("model", &R::model),
                      required("color", &R::color),  required("plate", &R::plate),
                      field("drive", &R::drive),     field("fuel", &R::fuel),
                      field("id", &R::id),           field("plateOther", &R::plateOther),
                      field("octane", &R::octane),   field("equipment", &R::equipment),
                      field("current", &R::current), field("type", &R::type),
                      field("gearbox", &R::gearbox), field("trailer", &R::trailer)};
}

}  // namespace velmora::model
