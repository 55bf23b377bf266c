import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velmora

// A card lifted off the map: its content in a column with the given padding; tappable when
// `clickable`.
AbstractButton {
    Accessible.ignored: !visible
    // One that cannot be tapped only holds what it says: no button to be taken to on its own.
    Accessible.role: clickable ? Accessible.Button : Accessible.Pane
    Accessible.focusable: clickable
    id: card

    default property alias content: column.data
    property int contentPadding: 12
    property int itemSpacing: 0
    property bool clickable: false

    hoverEnabled: clickable
    enabled: true
    padding: contentPadding
    implicitWidth: column.implicitWidth + leftPadding + rightPadding
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    focusPolicy: clickable ? Qt.StrongFocus : Qt.NoFocus

    // Laid out apart from `contentItem`, whose deferral the id that holds the content would undo.
    contentItem: column
    Column {
        id: column
        spacing: card.itemSpacing
    }

    background: Rectangle {
        radius: 12
        color: Theme.colors.surfaceContainerLow
        // The software renderer draws no layer effect and would leave out the surface with its shadow.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect { elevation: 1 }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.onSurface
            opacity: !card.clickable ? 0 : card.down ? 0.12 : card.hovered ? 0.08 : 0
        }
    }
}
