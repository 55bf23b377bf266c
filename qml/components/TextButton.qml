import QtQuick
import QtQuick.Controls.Material
import Velmora

// A button drawn as its label alone, in `color`; `busy` as PrimaryButton's.
Button {
    Accessible.ignored: !visible
    Accessible.description: busy ? Strings.get("common.waiting") : ""
    id: button
    property color color: Theme.colors.primary
    property bool busy: false
    property bool holdsWhileBusy: true
    flat: true
    // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
    focusPolicy: Qt.NoFocus

    contentItem: ButtonText {
        host: button
        waiting: button.busy
        holds: button.holdsWhileBusy
        text: button.text
        color: Theme.ink(button.color, Theme.colors)
        opacity: button.enabled || button.busy ? 1 : 0.38
    }
}
