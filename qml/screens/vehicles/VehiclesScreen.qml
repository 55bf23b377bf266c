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
            // This file's loaders keep its components unbound (Qt 6.4's Loader refuses a bound one), so
            // the QML checks cannot follow the file's ids into its delegates either.
            // qmllint disable unqualified
            Repeater {
                model: root.model.cards
                delegate: VehicleCard {
                    screen: root.model
                }
            }
            // qmllint enable unqualified
            Section {
                objectName: "newVehicle"
                visible: root.model.newOpen
                title: Strings.get("vehicles.new")
                // Qt 6.4's Loader makes its component in a context of its own and refuses a bound one, so
                // the component cannot be bound to this file and qmllint cannot follow the file's ids into it.
                // qmllint disable unqualified
                Loader {
                    Layout.fillWidth: true
                    active: root.model.newOpen
                    sourceComponent: VehicleEditor {
                        initial: root.model.blankVehicle
                        kept: root.model.typedFor(-1)
                        busy: root.model.pending.includes("addVehicle")
                        onSaved: vehicle => root.model.addVehicle(vehicle)
                        onTyped: vehicle => root.model.keepTyped(-1, vehicle)
                    }
                }
                // qmllint enable unqualified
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
