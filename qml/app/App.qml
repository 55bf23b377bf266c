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

    MapAhead {
        wanted: app.shell.signedInStart
        dark: Theme.dark
    }

    // Each gate is made from its file with the shell as its required property, as a screen is:
    // Qt 6.4's Loader refuses a component bound to this file, and an unbound one hides its types
    // from qmllint.
    Loader {
        id: gate
        anchors.fill: parent

        property int shownGate: -1

        function showGate() {
            if (shownGate === app.shell.gate)
                return
            shownGate = app.shell.gate
            setSource(app.shell.gate === AppShell.Shell ? "NavigationShell.qml"
                    : app.shell.gate === AppShell.Offline ? "BootOffline.qml" : "BootLoading.qml",
                      { shell: app.shell })
        }

        Component.onCompleted: showGate()

        Connections {
            target: app.shell
            function onGateChanged() { gate.showGate() }
        }
    }
}
