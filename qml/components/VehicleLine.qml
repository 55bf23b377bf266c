import QtQuick
import QtQuick.Layouts
import Velmora

// A vehicle as one line after its colour dot; `text` comes from vehicleLine() of the model.
RowLayout {
    id: line
    property string colorName
    property string text
    property color color: Theme.muted

    spacing: 6

    ColorDot {
        name: line.colorName
    }
    VText {
        Layout.fillWidth: true
        text: line.text
        color: line.color
    }
}
