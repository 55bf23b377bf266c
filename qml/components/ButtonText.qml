import QtQuick
import QtQuick.Controls.Material
import Velmora

// The label of a text button, and the spinner that stands before its words while the button waits.
VText {
    id: label
    required property Item host
    required property bool waiting
    property bool holds: true
    readonly property int spinnerRoom: 28

    font: Theme.type.labelLarge
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    // Room for the spinner, so that it never covers the words of a button sized to them.
    leftPadding: waiting ? spinnerRoom : 0

    ButtonSpinner {
        host: label.host
        waiting: label.waiting
        holds: label.holds
        color: label.color
        anchors.verticalCenter: parent.verticalCenter
        x: label.leftPadding + (label.width - label.leftPadding - label.contentWidth) / 2 - label.spinnerRoom
    }
}
