import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
// Qualified where a screen is meant: at run time a bare `Screen` names the QtQuick window screen.
import Velmora as Ui
import Velmora.Shell

// Shows the screen of the top back-stack entry, created from its route-table row with the entry's
// arguments and saved state as required properties. Every new entry makes a new screen; before an
// entry is covered its screen's `saveState()` is stored on the entry, and the screen is destroyed.
Item {
    id: root

    required property AppShell shell
    // The window's popups sit in its overlay, which shows only while one is open.
    readonly property bool popupOpen: Overlay.overlay !== null && Overlay.overlay.visible

    // A window wider than a phone keeps the screens in a phone's column, centred.
    ColumnLayout {
        objectName: "column"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 480)
        spacing: 0

        // The phone's system back, which a desktop window lacks, on every screen that is not a tab's.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 48
            visible: root.shell.showBack
            color: Theme.colors.surface

            IconButton {
                objectName: "shellBack"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                iconName: "arrow-left"
                tint: Theme.colors.onSurface
                text: Strings.get("common.back")
                onClicked: root.shell.nav.back()
            }
        }

        Loader {
            id: screen
            objectName: "screen"
            Layout.fillWidth: true
            Layout.fillHeight: true

            property string shownKey

            function showTop() {
                if (shownKey === root.shell.nav.currentKey)
                    return
                shownKey = root.shell.nav.currentKey
                source = ""
                if (shownKey.length > 0)
                    setSource(root.shell.screenSource, root.shell.screenProperties())
            }

            Component.onCompleted: showTop()
            onLoaded: (item as Ui.Screen).done.connect((result) => root.shell.screenDone(result))

            Connections {
                target: root.shell.nav
                function onAboutToChange() {
                    if (screen.item)
                        root.shell.nav.saveTopState((screen.item as Ui.Screen).saveState())
                }
                function onChanged() { screen.showTop() }
            }
        }

        // Made only where it shows: the sign-in screen, the first most starts show, has neither it nor
        // the hazard button, and building them held that screen's first frame.
        Loader {
            Layout.fillWidth: true
            active: root.shell.showNav
            visible: active
            // Made from its file with the bar's own properties, as a screen is: Qt 6.4's Loader
            // refuses a component bound to this file, and an unbound one hides its types from qmllint.
            Component.onCompleted: setSource("BottomBar.qml", { shell: root.shell })
        }
    }

    // The desktop's counterparts of the phone's system back: the keyboard's back (Alt+Left, or a back
    // key), Escape and the mouse's back button. At the first screen there is nothing to go back to.
    Shortcut {
        // Qt 6.4's QML checks cannot look up StandardKey, which its type files declare as a value type.
        sequences: [StandardKey.Back, "Back"] // qmllint disable unqualified
        onActivated: root.shell.nav.back()
    }
    // An open popup takes Escape for itself; both holding it would leave the key to neither.
    Shortcut {
        sequence: "Escape"
        enabled: !root.popupOpen
        onActivated: root.shell.nav.back()
    }
    MouseBackButton {
        window: root.Window.window
        onClicked: root.shell.nav.back()
    }

    Loader {
        active: root.shell.showHazard
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 58 + 80
        sourceComponent: HazardButton {
            objectName: "hazard"
        }
        // Connected here, where the shell is in reach of the checks (see the bottom bar's loader).
        onLoaded: (item as HazardButton).clicked.connect(() => root.shell.hazardClicked())
    }
}
