import QtQuick
import QtQuick.Controls.Material
import Velmora

// Wraps the whole interface: the stock Material controls below it take their colours from the
// theme's current scheme. Draws nothing of its own.
Item {
    default property alias content: holder.data

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.primary
    Material.background: Theme.colors.background
    Material.foreground: Theme.colors.onBackground

    Item {
        id: holder
        anchors.fill: parent
    }
}
