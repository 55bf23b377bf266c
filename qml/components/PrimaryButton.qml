import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The full-width filled button of a screen's main action. `busy` while its action waits for the
// service: it shows that it waits and, unless `holdsWhileBusy` is false, takes no press meanwhile.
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
    highlighted: true
    // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
    focusPolicy: Qt.NoFocus
    // The brand's fill, as dark as its white label needs to read on it.
    readonly property color fill: Theme.fillUnder(Theme.colors.primary, Theme.colors.onPrimary)
    Material.background: fill
    Material.foreground: Theme.colors.onPrimary
    Material.elevation: 0

    contentItem: ButtonText {
        host: button
        waiting: button.busy
        holds: button.holdsWhileBusy
        text: button.text
        color: button.enabled ? Theme.colors.onPrimary : Theme.colors.onSurface
        // A waiting label stays readable: it says what is on its way.
        opacity: button.enabled || button.busy ? 1 : 0.38
    }
    background: Rectangle {
        implicitHeight: 40
        radius: height / 2
        color: button.enabled ? button.fill : Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.onPrimary
            opacity: button.down ? 0.12 : button.hovered ? 0.08 : 0
        }
    }
}
