import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
import Velmora.Shell

// The boot gate when the service could not be reached, with a retry.
ColumnLayout {
    id: gate
    required property AppShell shell

    objectName: "offline"
    spacing: 0
    Item { Layout.fillHeight: true }
    VText {
        Layout.fillWidth: true
        Layout.leftMargin: 32
        Layout.rightMargin: 32
        horizontalAlignment: Text.AlignHCenter
        font: Theme.type.titleMedium
        text: Strings.get("common.offline")
    }
    Button {
        objectName: "retry"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 16
        highlighted: true
        text: Strings.get("common.retry")
        onClicked: gate.shell.retry()
    }
    Item { Layout.fillHeight: true }
}
