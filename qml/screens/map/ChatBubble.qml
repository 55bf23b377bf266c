import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velmora

// The assistant's button: a chat robot and a question mark take turns, fading into each other.
AbstractButton {
    id: button

    implicitWidth: 56
    implicitHeight: 56
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: Strings.get("chat.open")
    Accessible.ignored: !visible

    ChatFade { id: fade }

    NumberAnimation {
        target: fade
        property: "phase"
        from: 0
        to: 1
        duration: fade.periodMs
        easing.type: Easing.Linear
        loops: Animation.Infinite
        running: button.visible
    }

    background: Rectangle {
        radius: width / 2
        color: Theme.colors.surface
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect { elevation: 6 }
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
            width: 28
            height: 28
            name: "message-chatbot"
            color: Theme.colors.primary
            opacity: fade.robot
        }
        TablerIcon {
            anchors.centerIn: parent
            width: 28
            height: 28
            name: "help"
            color: Theme.colors.primary
            opacity: 1 - fade.robot
        }
    }
}
