import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Request creation: describing and analysing, then the assistant's draft until it is published.
Screen {
    id: root
    required property bool fromChat

    readonly property CreateScreenModel model: CreateScreenModel {
        fromChat: root.fromChat
        savedState: root.savedState
        repo: Session.repo
        nav: root.nav
    }

    function saveState() {
        return root.model.saveState()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            // Whatever the screen waits for, the way back is there.
            RowLayout {
                Layout.fillWidth: true
                IconButton {
                    objectName: "back"
                    iconName: "arrow-left"
                    text: Strings.get("common.back")
                    onClicked: root.nav.back()
                }
                VText {
                    Layout.fillWidth: true
                    text: Strings.get("map.sos")
                    font: Theme.type.titleLarge
                }
            }
            LoadState {
                Layout.fillWidth: true
                model: root.model
                failure: Strings.get("common.knowledgeFailed")
            }

            // No vehicle yet: the screen is only the way to add one.
            VText {
                Layout.fillWidth: true
                visible: root.model.vehicleMissing
                text: Strings.get("create.vehicleRequired")
            }
            PrimaryButton {
                objectName: "openVehicles"
                visible: root.model.vehicleMissing
                text: Strings.get("vehicles.title")
                onClicked: root.model.openVehicles()
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: root.model.ready && !root.model.vehicleMissing
                spacing: 12

                Section {
                    title: Strings.get("create.point")
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: 160
                        // Built once the point is known: the map opens there, never at a centre
                        // it would fly from. Made from its file with the screen's model, as a
                        // screen is (see the requester's view's map).
                        Loader {
                            anchors.fill: parent
                            active: root.model.hasPoint
                            Component.onCompleted: setSource("CreateMap.qml", { model: root.model })
                        }
                    }
                    VText {
                        Layout.fillWidth: true
                        text: Strings.get("create.point.hint")
                        color: Theme.muted
                        font: Theme.type.bodySmall
                    }
                    SecondaryButton {
                        objectName: "changePoint"
                        text: Strings.get("create.point.change")
                        onClicked: root.model.changePoint()
                    }
                }

                CreateDescribing {
                    Layout.fillWidth: true
                    visible: !root.model.hasDraft
                    model: root.model
                }
                CreateDraft {
                    Layout.fillWidth: true
                    visible: root.model.hasDraft
                    model: root.model
                }

                ErrorLine {
                    objectName: "error"
                    Layout.fillWidth: true
                    text: root.model.error
                    failures: root.model.failures
                    scrolledIn: flick
                }
            }
        }
    }
}
