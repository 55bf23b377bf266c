#pragma once

#include "model/VehicleDto.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <utility>

namespace velmora::ui::components {

// One vehicle as QML holds it between a form's edits and the model that keeps it: QML passes it
// along whole and reads nothing of it; what a form shows of it comes from `VehicleFormRows`.
class VehicleValue {
    Q_GADGET
    QML_VALUE_TYPE(vehicleValue)

public:
    VehicleValue() = default;
    explicit VehicleValue(model::VehicleDto vehicle) : vehicle_(std::move(vehicle)) {}

    const model::VehicleDto& vehicle() const { return vehicle_; }

    friend bool operator==(const VehicleValue&, const VehicleValue&) = default;

private:
    model::VehicleDto vehicle_;
};

}  // namespace velmora::ui::components
