import QtQuick
import QtQuick.Layouts
import Velmora

// The editor of one vehicle: type, make, model, colour, plate and its format, drive, fuel,
// gearbox, trailer and octane. It keeps no vehicle of its own.
//   vehicle: the caller's vehicle; plateError: the plate's error text, "" for none
//   (screens compute it with plateError() before saving); edited(vehicle): every edit, as the
//   changed copy; the caller stores it and passes it back.
ColumnLayout {
    id: form
    property vehicleValue vehicle
    property string plateError
    signal edited(vehicleValue vehicle)

    Layout.fillWidth: true
    spacing: 4

    VehicleFormRows {
        id: rows
        vehicle: form.vehicle
    }
    SectionLabel {
        text: Strings.get("vehicle.type")
    }
    ChipRow {
        objectName: "vehicleType"
        labels: rows.typeLabels
        selected: rows.typeIndex
        onTapped: index => form.edited(rows.chooseType(index))
    }
    HintField {
        objectName: "vehicleMake"
        label: Strings.get("vehicle.make")
        placeholder: "Lada"
        value: rows.make
        suggestions: rows.makes
        onEdited: value => form.edited(rows.withMake(value))
    }
    HintField {
        objectName: "vehicleModel"
        label: Strings.get("vehicle.model")
        placeholder: "Granta"
        value: rows.model
        suggestions: rows.models
        onEdited: value => form.edited(rows.withModel(value))
    }
    ColorField {
        objectName: "vehicleColor"
        value: rows.color
        onEdited: value => form.edited(rows.withColor(value))
    }
    PlateField {
        objectName: "vehiclePlate"
        value: rows.plate
        other: rows.plateOther
        error: form.plateError
        onEdited: value => form.edited(rows.withPlate(value))
    }
    CheckRow {
        objectName: "vehiclePlateOther"
        visible: rows.showsGearboxAndTrailer
        text: Strings.get("vehicle.plate.other")
        ticked: rows.plateOther
        onToggledTo: ticked => form.edited(rows.withPlateOther(ticked))
    }
    SectionLabel {
        text: Strings.get("vehicle.drive")
    }
    ChipRow {
        objectName: "vehicleDrive"
        labels: rows.driveLabels
        selected: rows.driveIndex
        onTapped: index => form.edited(rows.toggleDrive(index))
    }
    SectionLabel {
        text: Strings.get("vehicle.fuel")
    }
    ChipRow {
        objectName: "vehicleFuel"
        labels: rows.fuelLabels
        selected: rows.fuelIndex
        onTapped: index => form.edited(rows.toggleFuel(index))
    }
    SectionLabel {
        visible: rows.showsGearboxAndTrailer
        text: Strings.get("vehicle.gearbox")
    }
    ChipRow {
        objectName: "vehicleGearbox"
        visible: rows.showsGearboxAndTrailer
        labels: rows.gearboxLabels
        selected: rows.gearboxIndex
        onTapped: index => form.edited(rows.toggleGearbox(index))
    }
    CheckRow {
        objectName: "vehicleTrailer"
        visible: rows.showsGearboxAndTrailer
        text: Strings.get("vehicle.trailer")
        ticked: rows.trailer
        onToggledTo: ticked => form.edited(rows.withTrailer(ticked))
    }
    SectionLabel {
        visible: rows.showsOctane
        text: Strings.get("vehicle.octane")
    }
    ChipRow {
        objectName: "vehicleOctane"
        visible: rows.showsOctane
        labels: rows.octaneLabels
        selected: rows.octaneIndex
        onTapped: index => form.edited(rows.toggleOctane(index))
    }
}
