import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Shapes
import Velmora

// The SOS button over the home map: a warning triangle, white on the brand colour. The shell places
// it and decides where it leads.
AbstractButton {
    id: button

    implicitWidth: 76
    implicitHeight: 76
    padding: 17
    Accessible.role: Accessible.Button
    Accessible.name: Strings.get("map.sos")
    // Off the screen it is not read either (the sign-in screen hides it).
    Accessible.ignored: !visible

    background: Rectangle {
        radius: width / 2
        color: Theme.primary
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect { elevation: 8 }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: button.down ? 0.16 : button.hovered ? 0.08 : 0
        }
    }

    contentItem: Shape {
        ShapePath {
            strokeColor: "white"
            strokeWidth: 4
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.FlatCap
            PathPolyline { path: HazardShape.outer(button.availableWidth, button.availableHeight) }
        }
        ShapePath {
            strokeColor: "white"
            strokeWidth: 3
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.FlatCap
            PathPolyline { path: HazardShape.inner(button.availableWidth, button.availableHeight) }
        }
    }
}
