import QtQuick
import QtQuick.Controls.Material
import Velmora

// A layer of places on the home map, on or off, led by a dot in the places' colour.
AbstractButton {
    id: chip

    property bool selected: false
    property color dotColor

    implicitHeight: 32
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: 8
    rightPadding: 16
    Accessible.role: Accessible.CheckBox
    Accessible.checked: selected
    Accessible.name: text

    contentItem: Row {
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: 5
            color: chip.dotColor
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
        color: chip.selected ? Theme.colors.secondaryContainer
                             : Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.92)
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
