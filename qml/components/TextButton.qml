import QtQuick
import QtQuick.Controls.Material
import Velmora

// A button drawn as its label alone, in `color`.
Button {
    Accessible.ignored: !visible
    id: button
    property color color: Theme.colors.primary
    flat: true

    contentItem: VText {
        text: button.text
        font: Theme.type.labelLarge
        color: button.color
        opacity: button.enabled ? 1 : 0.38
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
