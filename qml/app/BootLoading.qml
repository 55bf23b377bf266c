import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
import Velmora.Shell

// The boot gate while the repository starts, with what it waits for.
ColumnLayout {
    id: gate
    required property AppShell shell

    objectName: "loading"
    spacing: 0
    visible: gate.shell.loadingShown
    Item { Layout.fillHeight: true }
    BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: gate.shell.loadingShown }
    VText {
        objectName: "loadingText"
        Layout.fillWidth: true
        Layout.margins: 16
        horizontalAlignment: Text.AlignHCenter
        text: gate.shell.loadingText
    }
    Item { Layout.fillHeight: true }
}
