import QtQuick
import QtQuick.Controls.Material
import Velmora

// A button drawn as its label alone, in `color`.
Button {
    Accessible.ignored: !visible
    id: button
    property color color: Theme.colors.primary
    flat: true
    // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
    focusPolicy: Qt.NoFocus

    contentItem: VText {
        text: button.text
        font: Theme.type.labelLarge
        color: button.color
        opacity: button.enabled ? 1 : 0.38
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
