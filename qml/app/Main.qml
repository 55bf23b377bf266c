import QtQuick
import Velmora
import Velmora.Shell

// The main window: phone-shaped by default, resizable, hosting the whole interface.
VelmoraWindow {
    id: window

    required property AppShell shell

    width: 412
    height: 915
    visible: true
    title: Strings.get("appName")

    App {
        anchors.fill: parent
        shell: window.shell
    }
}
