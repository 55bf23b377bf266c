import QtQuick
import QtQuick.Controls.Material
import Velmora

// The SOS button over the home map.
RoundButton {
    implicitWidth: 72
    implicitHeight: 72
    Material.background: Theme.danger
    Material.foreground: "white"
    font: Theme.type.titleMedium
    text: "SOS"
}
