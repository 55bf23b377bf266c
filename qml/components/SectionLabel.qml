import QtQuick
import QtQuick.Layouts
import Velmora

// The muted heading of a group of controls inside a form.
VText {
    Layout.fillWidth: true
    color: Theme.muted
    font: Theme.type.bodyLarge
}
