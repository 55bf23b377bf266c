import QtQuick
import Velmora

// A vehicle colour by name as a dot; nothing, not even space, for a colour the palette lacks.
Rectangle {
    property string name
    property real size: 14

    visible: Presentation.isVehicleColor(name)
    implicitWidth: visible ? size : 0
    implicitHeight: visible ? size : 0
    radius: size / 2
    color: Presentation.vehicleColor(name)
    border.width: 1
    border.color: Theme.colors.outline
}
