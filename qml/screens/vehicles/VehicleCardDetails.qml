import QtQuick
import QtQuick.Layouts
import Velmora

// The open part of a vehicle card: the vehicle's editor, then its equipment.
ColumnLayout {
    id: details
    required property VehicleCard card

    spacing: 8
    VehicleEditor {
        initial: details.card.row.vehicle
        kept: details.card.screen.typedFor(details.card.key)
        deletable: details.card.screen.canDelete
        deleting: details.card.row.deleting
        saving: details.card.row.saving
        onSaved: vehicle => details.card.screen.saveVehicle(details.card.key, vehicle)
        onTyped: vehicle => details.card.screen.keepTyped(details.card.key, vehicle)
        onDeleteConfirmed: details.card.screen.deleteVehicle(details.card.key)
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.colors.outlineVariant
    }
    VText {
        Layout.fillWidth: true
        text: Strings.get("vehicles.equipment")
        font: Theme.type.titleSmall
        color: Theme.colors.onSurface
    }
    EquipmentTiles {
        groups: details.card.screen.equipmentGroups
        selected: details.card.row.equipment
        waiting: details.card.row.equipmentWaiting
        onToggled: code => details.card.screen.toggleEquipment(details.card.key, code)
    }
}
