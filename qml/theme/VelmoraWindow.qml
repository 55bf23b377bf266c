import QtQuick
import QtQuick.Controls.Material
import Velmora

// A window of the client. The Material settings sit on the window itself: popups and dialogs live
// in the window's overlay, outside any item's subtree, and take their scheme only from here.
ApplicationWindow {
    id: frame

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.primary
    Material.background: Theme.colors.background
    Material.foreground: Theme.colors.onBackground
    color: Theme.colors.background

    PressGuard {
        objectName: "pressGuard"
        window: frame
    }
}
