import QtQuick
import Velmora

// A vehicle colour by name as a dot; nothing, not even space, for a colour the palette lacks.
Rectangle {
    property string name
    property real size: 14
    // Sized from the name rather than from `visible`, which also follows the parent: a dot inside
    // a slot that shows only when something in it has a size would otherwise never appear.
    readonly property bool known: Presentation.isVehicleColor(name)

    visible: known
    implicitWidth: known ? size : 0
    implicitHeight: known ? size : 0
    radius: size / 2
    color: Presentation.vehicleColor(name)
    border.width: 1
    border.color: Theme.colors.outline
}
