#pragma once

#include "model/VehicleDto.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <optional>

namespace velmora::ui::components {

// The error text of a vehicle's plate under the format the vehicle selects, or none when the
// plate passes. An empty plate fails either way.
std::optional<QString> plateError(const model::VehicleDto& v);

// What the plate field stores for a typed text: a standard plate is normalised as it is typed
// (Cyrillic look-alikes, no blanks or hyphens); any other plate is only upper-cased.
class PlateInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString edited(const QString& typed, bool other);
};

}  // namespace velmora::ui::components
