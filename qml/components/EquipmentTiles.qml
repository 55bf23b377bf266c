pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The equipment of the reference base as one tile grid per group, groups in the order they first
// occur, each under its heading.
//   items: the equipment (a QList<geo::EquipmentItem> from a screen model); selected: the codes
//   that are on; toggled(code): every tap of a tile.
ColumnLayout {
    id: equipment
    property var items
    property var selected: []
    signal toggled(string code)

    Layout.fillWidth: true
    spacing: 8

    EquipmentGroups {
        id: equipmentGroups
        items: equipment.items
    }
    Repeater {
        model: equipmentGroups.groups
        delegate: ColumnLayout {
            id: group
            required property var modelData
            Layout.fillWidth: true
            spacing: 8
            VText {
                Layout.fillWidth: true
                text: group.modelData.heading
                font: Theme.type.titleSmall
                color: Theme.muted
            }
            Tiles {
                items: group.modelData.tiles
                icons: group.modelData.icons
                selected: equipment.selected
                onToggled: id => equipment.toggled(id)
            }
        }
    }
}
