import QtQuick
import QtQuick.Controls.Material
import Velmora

// A chip that is on or off; reports presses, the caller owns `selected`.
AbstractButton {
    id: chip
    property bool selected: false

    implicitHeight: 32
    implicitWidth: row.implicitWidth + (selected ? 16 : 32)
    leftPadding: selected ? 8 : 16
    rightPadding: 16

    contentItem: Row {
        id: row
        spacing: 8
        VText {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.selected
            text: "✓"
            font: Theme.type.labelLarge
            wrapMode: Text.NoWrap
            color: Theme.colors.onSecondaryContainer
        }
        VText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font: Theme.type.labelLarge
            wrapMode: Text.NoWrap
            color: chip.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
        }
    }
    background: Rectangle {
        radius: 8
        color: chip.selected ? Theme.colors.secondaryContainer : "transparent"
        border.width: chip.selected ? 0 : 1
        border.color: Theme.colors.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.onSurface
            opacity: chip.down ? 0.12 : chip.hovered ? 0.08 : 0
        }
    }
}
