pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The user's vehicles with their equipment, a new vehicle, and the kinds of help the user is ready
// to give. Until the user and the reference knowledge are there, the base's loading state shows.
Screen {
    id: root

    readonly property VehiclesScreenModel model: VehiclesScreenModel {
        repo: Session.repo
    }

    LoadState {
        anchors.fill: parent
        model: root.model
        failure: Strings.get("common.knowledgeFailed")
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: root.model.ready
        contentHeight: column.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            VText {
                Layout.fillWidth: true
                text: Strings.get("vehicles.title")
                font: Theme.type.headlineSmall
                color: Theme.colors.onBackground
            }
            VText {
                Layout.fillWidth: true
                text: Strings.get("vehicles.hint")
                font: Theme.type.bodySmall
                color: Theme.muted
            }
            Repeater {
                model: root.model.cards
                delegate: VehicleCard {
                    screen: root.model
                }
            }
            Section {
                id: newVehicle
                objectName: "newVehicle"
                visible: root.model.newOpen
                title: Strings.get("vehicles.new")
                // The form the user just asked for opens in view, whatever folds away above it.
                InViewKeeper {
                    target: newVehicle
                    active: root.model.newOpen
                    bringsIn: true
                }
                // Made from its file with the screen's model, as a screen is: Qt 6.4's Loader refuses
                // a component bound to this file, which the cards' delegate needs.
                Loader {
                    Layout.fillWidth: true
                    active: root.model.newOpen
                    Component.onCompleted: setSource("NewVehicleEditor.qml", { screen: root.model })
                }
            }
            SecondaryButton {
                objectName: "addVehicle"
                visible: !root.model.newOpen
                text: "+ " + Strings.get("vehicles.add")
                onClicked: root.model.openNew()
            }
            Section {
                title: Strings.get("profile.readiness")
                Tiles {
                    objectName: "readiness"
                    items: root.model.readinessTiles
                    selected: root.model.readiness
                    waiting: root.model.readinessWaiting
                    onToggled: code => root.model.toggleReadiness(code)
                }
            }
            ErrorLine {
                Layout.fillWidth: true
                text: root.model.error
                failures: root.model.failures
                scrolledIn: flick
            }
        }
    }
}
