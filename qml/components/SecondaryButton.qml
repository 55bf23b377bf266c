import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The full-width outlined button of a screen's other actions; `busy` as PrimaryButton's, unless
// `holdsWhileBusy` is false: then it shows that it waits and still takes a press.
Button {
    Accessible.ignored: !visible
    Accessible.description: busy ? Strings.get("common.waiting") : ""
    id: button
    property bool busy: false
    property bool holdsWhileBusy: true
    Layout.fillWidth: true
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    topInset: 4
    bottomInset: 4
    flat: true
    // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
    focusPolicy: Qt.NoFocus

    contentItem: ButtonText {
        host: button
        waiting: button.busy
        holds: button.holdsWhileBusy
        text: button.text
        color: button.enabled ? Theme.ink(Theme.colors.primary, Theme.colors) : Theme.colors.onSurface
        opacity: button.enabled || button.busy ? 1 : 0.38
    }
    background: Rectangle {
        implicitHeight: 40
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.primary
            opacity: button.down ? 0.12 : button.hovered ? 0.08 : 0
        }
    }
}
