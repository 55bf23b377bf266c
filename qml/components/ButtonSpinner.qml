import QtQuick
import QtQuick.Controls.Material
import Velmora

// Turns inside a button while the button's action waits for the service, and holds the button
// against a second press meanwhile: greyed out alone, a slow answer looks like a button that
// refuses or does nothing.
BusyIndicator {
    id: spinner
    required property Item host  // the button that waits
    required property bool waiting
    // What the button draws its label or icon in, which reads on the button: the spinner is drawn
    // as its words would be, never in the colour of a filled button's own fill.
    required property color color
    // False where a second press while waiting is the user's to make (a sign-in that may hang).
    property bool holds: true

    objectName: "waiting"
    visible: waiting
    running: waiting
    implicitWidth: 20
    implicitHeight: 20
    padding: 0
    Material.accent: spinner.color
    // The button says that it waits; the spinner is its picture of it.
    Accessible.ignored: true

    Binding {
        target: spinner.host
        property: "enabled"
        value: false
        when: spinner.waiting && spinner.holds
    }
}
