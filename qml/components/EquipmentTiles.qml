pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The equipment of the reference base as one tile grid per group, groups in the order they first
// occur, each under its heading.
//   groups: the equipment's groups from a screen model; selected: the codes that are on;
//   toggled(code): every tap of a tile; waiting: the codes whose change is on its way.
ColumnLayout {
    id: equipment
    property list<equipmentGroup> groups
    property list<string> selected
    property list<string> waiting
    signal toggled(string code)

    Layout.fillWidth: true
    spacing: 8

    Repeater {
        model: equipment.groups
        delegate: ColumnLayout {
            id: group
            required property equipmentGroup modelData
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
                selected: equipment.selected
                waiting: equipment.waiting
                onToggled: id => equipment.toggled(id)
            }
        }
    }
}
