import QtQuick
import Velmora

// A coloured pill: the text in `color` on the same colour at 12 % opacity. Wraps a long text. The
// text takes the tone of the colour that reads on the tint in the window's scheme, and follows a switch
// of the scheme.
Item {
    id: chip
    property string text
    property color color: Theme.colors.secondary

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8

    Rectangle {
        anchors.fill: parent
        radius: Math.min(height / 2, 999)
        color: Qt.rgba(chip.color.r, chip.color.g, chip.color.b, 0.12)
    }
    VText {
        id: label
        x: 10
        y: 4
        width: chip.width - 20
        text: chip.text
        color: Theme.ink(chip.color, Theme.colors)
        font: Theme.type.labelMedium
    }
}
