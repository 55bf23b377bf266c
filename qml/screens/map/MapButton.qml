import QtQuick
import QtQuick.Controls.Material
import Velmora

// A small round button of the home map (zoom, locate): an icon on the surface colour.
AbstractButton {
    id: button

    property string iconName

    implicitWidth: 44
    implicitHeight: 44
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: button.text
    Accessible.ignored: !visible

    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.95)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.onSurface
            opacity: button.down ? 0.12 : button.hovered ? 0.08 : 0
        }
    }

    contentItem: Item {
        TablerIcon {
            anchors.centerIn: parent
            width: 24
            height: 24
            name: button.iconName
            color: Theme.colors.onSurface
        }
    }
}
