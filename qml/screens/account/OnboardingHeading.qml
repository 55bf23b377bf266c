import QtQuick
import QtQuick.Layouts
import Velmora

// A step's title and the hint under it.
ColumnLayout {
    id: heading
    property string title
    property string hint

    Layout.fillWidth: true
    spacing: 4

    VText {
        Layout.fillWidth: true
        text: heading.title
        font: Theme.type.headlineSmall
    }
    VText {
        Layout.fillWidth: true
        text: heading.hint
        color: Theme.muted
    }
}
