import QtQuick
import QtQuick.Controls.Material
import Velmora
import Velmora.Shell

// The main window: phone-shaped by default, resizable, hosting the whole interface.
ApplicationWindow {
    id: window

    required property AppShell shell

    width: 412
    height: 915
    visible: true
    title: shell.appName
    color: Theme.colors.background

    App {
        anchors.fill: parent
        shell: window.shell
    }
}
