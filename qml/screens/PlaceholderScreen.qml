import QtQuick
import Velmora

// Stands in for a screen that is not built yet, named so that whoever reaches it knows where
// they are.
Screen {
    id: root

    required property string title

    VText {
        objectName: "placeholderTitle"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        font: Theme.type.titleLarge
        text: root.title
    }
}
