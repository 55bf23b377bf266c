import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Shows the screen of the top back-stack entry; a covered screen is destroyed, and its state is
// saved into its entry first.
Item {
    id: root

    required property var shell

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            id: screen
            objectName: "screen"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // A new entry on top means a new screen, even for the same route.
            property var entryKey: root.shell.nav.currentKey
            onEntryKeyChanged: sourceComponent = root.screenFor(root.shell.nav.current)
            Component.onCompleted: sourceComponent = root.screenFor(root.shell.nav.current)
        }

        BottomBar {
            Layout.fillWidth: true
            visible: root.shell.showNav
            shell: root.shell
        }
    }

    HazardButton {
        objectName: "hazard"
        visible: root.shell.showHazard
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 58 + 80
        onClicked: root.shell.hazardClicked()
    }

    function screenFor(pattern) {
        switch (pattern) {
        case "login": return loginScreen
        default: return emptyScreen
        }
    }

    Component {
        id: loginScreen
        LoginScreen { onDone: (me) => root.shell.signedIn(me) }
    }

    Component {
        id: emptyScreen
        Item {}
    }
}
