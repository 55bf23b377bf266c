import QtQuick
import QtQuick.Layouts
import Velmora

// One vehicle of the vehicles screen, a row of its cards list model: the vehicle at a glance,
// make-current and edit, and while expanded its editor and its equipment.
Rectangle {
    id: card
    required property VehiclesScreenModel screen
    required property string key
    required property vehicleCardRow row

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 28
    radius: 12
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.outlineVariant

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: card.width - 28
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ColorDot {
                name: card.row.colorName
                size: 18
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                VText {
                    Layout.fillWidth: true
                    text: card.row.title
                    typeStyle: Theme.type.titleMedium
                    emphasis: true
                    color: Theme.colors.onSurface
                }
                VText {
                    Layout.fillWidth: true
                    text: card.row.plate
                    font: Theme.type.bodySmall
                    color: Theme.muted
                }
            }
            Chip {
                visible: card.row.current
                text: Strings.get("vehicles.currentBadge")
                color: Theme.success
            }
        }
        ButtonGroup {
            SecondaryButton {
                objectName: "makeCurrent_" + card.key
                visible: !card.row.current
                text: Strings.get("vehicles.makeCurrent")
                busy: card.row.makingCurrent
                holdsWhileBusy: false
                onClicked: card.screen.makeCurrent(card.key)
            }
            TextButton {
                objectName: "editVehicle_" + card.key
                text: Strings.get(card.row.expanded ? "vehicles.collapse" : "vehicles.edit")
                onClicked: card.screen.toggleCard(card.key)
            }
        }
        // Made from its file with the card as its required property, as a screen is: Qt 6.4's Loader
        // refuses a component bound to this file, and an unbound one hides its types from qmllint.
        Loader {
            Layout.fillWidth: true
            active: card.row.expanded
            visible: active
            Component.onCompleted: setSource("VehicleCardDetails.qml", { card: card })
        }
    }
}
