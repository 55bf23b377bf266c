import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
import Velmora.Shell

// The boot gate, then the navigation shell: the top back-stack entry, the bottom bar on the tab
// routes and the hazard button on the map.
VelmoraTheme {
    id: app

    required property AppShell shell

    Component.onCompleted: shell.start()

    Loader {
        anchors.fill: parent
        sourceComponent: app.shell.gate === AppShell.Shell ? navigation
                       : app.shell.gate === AppShell.Offline ? offline : loading
    }

    // Qt 6.4's Loader makes its component in a context of its own and refuses a bound one, so
    // the component cannot be bound to this file and qmllint cannot follow the file's ids into it.
    // qmllint disable unqualified
    Component {
        id: loading
        ColumnLayout {
            objectName: "loading"
            spacing: 0
            Item { Layout.fillHeight: true }
            BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: true }
            VText {
                objectName: "loadingText"
                Layout.fillWidth: true
                Layout.margins: 16
                horizontalAlignment: Text.AlignHCenter
                text: app.shell.loadingText
            }
            Item { Layout.fillHeight: true }
        }
    }
    // qmllint enable unqualified

    // Qt 6.4's Loader makes its component in a context of its own and refuses a bound one, so
    // the component cannot be bound to this file and qmllint cannot follow the file's ids into it.
    // qmllint disable unqualified
    Component {
        id: offline
        ColumnLayout {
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
                onClicked: app.shell.retry()
            }
            Item { Layout.fillHeight: true }
        }
    }
    // qmllint enable unqualified

    // Qt 6.4's Loader makes its component in a context of its own and refuses a bound one, so
    // the component cannot be bound to this file and qmllint cannot follow the file's ids into it.
    // qmllint disable unqualified
    Component {
        id: navigation
        NavigationShell { shell: app.shell }
    }
    // qmllint enable unqualified
}
