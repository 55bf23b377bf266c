#pragma once

#include "model/VehicleDto.h"
#include "ui/components/FieldText.h"
#include "ui/components/VehicleValue.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velmora::ui::components {

// What the vehicle form shows for one vehicle, and the copy each of its controls reports. The form
// keeps no vehicle of its own: `vehicle` comes from the caller, and every edit returns a new one
// for the caller to store and pass back.
//
// Chip rows are indexed in declaration order; -1 marks no chip selected.
class VehicleFormRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velmora::ui::components::VehicleValue vehicle READ vehicleValue WRITE setVehicleValue NOTIFY vehicleChanged)
    // Spelled as QML's list<string>: the QML checks take QStringList for another type.
    Q_PROPERTY(QList<QString> typeLabels READ typeLabels CONSTANT)
    Q_PROPERTY(QList<QString> driveLabels READ driveLabels CONSTANT)
    Q_PROPERTY(QList<QString> fuelLabels READ fuelLabels CONSTANT)
    Q_PROPERTY(QList<QString> gearboxLabels READ gearboxLabels CONSTANT)
    Q_PROPERTY(QList<QString> octaneLabels READ octaneLabels CONSTANT)
    Q_PROPERTY(QStringList makes READ makes CONSTANT)
    Q_PROPERTY(int typeIndex READ typeIndex NOTIFY vehicleChanged)
    Q_PROPERTY(int driveIndex READ driveIndex NOTIFY vehicleChanged)
    Q_PROPERTY(int fuelIndex READ fuelIndex NOTIFY vehicleChanged)
    Q_PROPERTY(int gearboxIndex READ gearboxIndex NOTIFY vehicleChanged)
    Q_PROPERTY(int octaneIndex READ octaneIndex NOTIFY vehicleChanged)
    Q_PROPERTY(QString make READ make NOTIFY vehicleChanged)
    Q_PROPERTY(QString model READ model NOTIFY vehicleChanged)
    Q_PROPERTY(QString color READ color NOTIFY vehicleChanged)
    Q_PROPERTY(QString plate READ plate NOTIFY vehicleChanged)
    Q_PROPERTY(bool plateOther READ plateOther NOTIFY vehicleChanged)
    Q_PROPERTY(bool trailer READ trailer NOTIFY vehicleChanged)
    Q_PROPERTY(QStringList models READ models NOTIFY vehicleChanged)
    Q_PROPERTY(bool showsGearboxAndTrailer READ showsGearboxAndTrailer NOTIFY vehicleChanged)
    Q_PROPERTY(bool showsOctane READ showsOctane NOTIFY vehicleChanged)

public:
    // The octanes on offer, in chip order.
    static constexpr qint32 kOctanes[] = {92, 95, 100};

    using QObject::QObject;

    const model::VehicleDto& vehicle() const { return vehicle_; }
    void setVehicle(const model::VehicleDto& vehicle);

    static QStringList typeLabels();
    static QStringList driveLabels();
    static QStringList fuelLabels();
    static QStringList gearboxLabels();
    static QStringList octaneLabels();
    static QStringList makes();

    int typeIndex() const;
    int driveIndex() const;
    int fuelIndex() const;
    int gearboxIndex() const;
    int octaneIndex() const;
    // What the text fields show; an edit keeps the vehicle's whole text in the fields left alone.
    QString make() const { return field::holding(vehicle_.make); }
    QString model() const { return field::holding(vehicle_.model); }
    QString color() const { return field::holding(vehicle_.color); }
    QString plate() const { return field::holding(vehicle_.plate); }
    bool plateOther() const { return vehicle_.plateOther; }
    bool trailer() const { return vehicle_.trailer; }
    // The models of the vehicle's make; none for a make the catalogue lacks.
    QStringList models() const;
    // The plate-format row, the gearbox chips and the trailer row; hidden for a motorcycle.
    bool showsGearboxAndTrailer() const;
    bool showsOctane() const;

    // Each returns the edited copy.
    Q_INVOKABLE VehicleValue chooseType(int index) const;
    Q_INVOKABLE VehicleValue toggleDrive(int index) const;
    Q_INVOKABLE VehicleValue toggleFuel(int index) const;
    Q_INVOKABLE VehicleValue toggleGearbox(int index) const;
    Q_INVOKABLE VehicleValue toggleOctane(int index) const;
    Q_INVOKABLE VehicleValue withMake(const QString& make) const;
    Q_INVOKABLE VehicleValue withModel(const QString& model) const;
    Q_INVOKABLE VehicleValue withColor(const QString& color) const;
    Q_INVOKABLE VehicleValue withPlate(const QString& plate) const;
    Q_INVOKABLE VehicleValue withPlateOther(bool other) const;
    Q_INVOKABLE VehicleValue withTrailer(bool trailer) const;

Q_SIGNALS:
    void vehicleChanged();

private:
    VehicleValue vehicleValue() const { return VehicleValue(vehicle_); }
    void setVehicleValue(const VehicleValue& value) { setVehicle(value.vehicle()); }

    model::VehicleDto vehicle_;
};

}  // namespace velmora::ui::components
