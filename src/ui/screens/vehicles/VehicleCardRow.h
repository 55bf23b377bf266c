#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include "model/VehicleDto.h"
#include "ui/components/KeyedListModel.h"
#include "ui/components/VehicleValue.h"

namespace velmora::ui::screens {

// One card of the vehicles screen: the vehicle as its editor starts from it, and what the card reads.
struct VehicleCardRow {
    Q_GADGET
    QML_VALUE_TYPE(vehicleCardRow)
    Q_PROPERTY(velmora::ui::components::VehicleValue vehicle READ vehicleValue)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString plate MEMBER plate)
    Q_PROPERTY(QString colorName MEMBER colorName)
    Q_PROPERTY(bool current MEMBER current)
    Q_PROPERTY(bool expanded MEMBER expanded)
    // Spelled as QML's list<string>: the QML checks take QStringList for another type.
    Q_PROPERTY(QList<QString> equipment MEMBER equipment)
    Q_PROPERTY(QList<QString> equipmentWaiting MEMBER equipmentWaiting)
    Q_PROPERTY(bool makingCurrent MEMBER makingCurrent)
    Q_PROPERTY(bool saving MEMBER saving)
    Q_PROPERTY(bool deleting MEMBER deleting)

public:
    qint64 key = 0;  // the vehicle's id, or a key no id takes for one the service has not stored
    model::VehicleDto vehicle;
    QString title;
    QString plate;
    QString colorName;
    bool current = false;
    bool expanded = false;
    QStringList equipment;
    QStringList equipmentWaiting;  // the tiles whose change is on its way
    // Its calls on their way.
    bool makingCurrent = false;
    bool saving = false;
    bool deleting = false;

    components::VehicleValue vehicleValue() const { return components::VehicleValue(vehicle); }
    bool operator==(const VehicleCardRow&) const = default;
};

using VehicleCardRows = components::KeyedRows<VehicleCardRow, &VehicleCardRow::key>;

}  // namespace velmora::ui::screens
