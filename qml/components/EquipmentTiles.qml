pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The equipment of the reference base as one tile grid per group, groups in the order they first
// occur, each under its heading; a page of groups is drawn at a time, with a button for the next.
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

    TilePages {
        id: pages
        count: equipment.groups.length
        page: 8
    }

    Repeater {
        model: pages.shown
        delegate: ColumnLayout {
            id: group
            required property int index
            readonly property equipmentGroup modelData: equipment.groups[index]
            Layout.fillWidth: true
            spacing: 8
            // One line, elided: a heading wrapped while its width is still unsettled keeps the
            // lines' height, and the tiles under it would be laid over the next group.
            VText {
                objectName: "groupHeading"
                Layout.fillWidth: true
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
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
    TextButton {
        objectName: "groupsMore"
        visible: pages.moreText.length > 0
        text: pages.moreText
        Accessible.name: text
        onClicked: pages.showMore()
    }
}
