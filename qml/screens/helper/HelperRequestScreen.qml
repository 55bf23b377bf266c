import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The helper's view of one request: what it is, the map to it, and the one block of the phase the
// request is in (respond, wait, the trip, the ending), then the conversation with the driver.
Screen {
    id: root
    required property string requestId
    // The route's share token: the link was read before the route opened, and the card is loaded
    // by the id alone.
    required property var share

    readonly property HelperRequestScreenModel model: HelperRequestScreenModel {
        repo: Session.repo
        nav: root.nav
        // The id goes in as text to a qint64, a type Qt 6.4's qmllint does not know.
        requestId: root.requestId // qmllint disable type
    }
    readonly property helperCard card: model.card

    Loading {
        anchors.centerIn: parent
        visible: root.model.loading
    }

    ColumnLayout {
        objectName: "loadFailed"
        visible: root.model.loadFailed
        anchors.centerIn: parent
        width: root.width - 48
        spacing: 12
        VText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.model.error
            color: Theme.colors.error
        }
        SecondaryButton {
            objectName: "retry"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            text: Strings.get("common.retry")
            onClicked: root.model.retry()
        }
    }

    // Built once the request is there: the conversation and the blocks bind to what attaching made.
    // Qt 6.4's Loader makes its component in a context of its own and refuses a bound one, so
    // the component cannot be bound to this file and qmllint cannot follow the file's ids into it.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: root.model.loaded
        sourceComponent: Flickable {
            id: flick
            contentHeight: column.implicitHeight + 32
            clip: true

            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: root.width - 32
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    VText {
                        Layout.fillWidth: true
                        text: root.card.title
                        font: Theme.type.headlineSmall
                    }
                    Chip {
                        objectName: "stateChip"
                        text: root.card.stateLabel
                        color: root.card.stateColor
                    }
                }
                VText {
                    text: root.card.reward
                    typeStyle: Theme.type.titleLarge
                    emphasis: true
                }
                VText {
                    Layout.fillWidth: true
                    text: root.card.distance
                    color: Theme.muted
                }
                VText {
                    Layout.fillWidth: true
                    visible: root.card.unverified
                    text: Strings.get("helper.unverified")
                    color: Theme.warning
                }
                ButtonGroup {
                    UrgencyChip {
                        urgency: root.card.urgency
                    }
                    Repeater {
                        model: root.card.chips
                        Chip {
                            required property string modelData
                            text: modelData
                        }
                    }
                }
                Section {
                    visible: root.card.showRequester
                    title: Strings.get("helper.title")
                    VText {
                        objectName: "requestDescription"
                        Layout.fillWidth: true
                        text: root.card.description
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Avatar {
                            url: root.card.requesterAvatarUrl.length > 0 ? root.card.requesterAvatarUrl : null
                            name: root.card.requesterName
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            VText {
                                Layout.fillWidth: true
                                text: root.card.requesterName
                                emphasis: true
                            }
                            VehicleLine {
                                Layout.fillWidth: true
                                colorName: root.card.vehicleColor
                                text: root.card.vehicleLine
                            }
                        }
                    }
                }
                MapView {
                    objectName: "helperMap"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 240
                    centerLat: root.model.centerLat
                    centerLon: root.model.centerLon
                    zoom: root.card.zoom
                    keepMarkersInView: true
                    mapState: root.model.mapState
                }

                RespondBlock {
                    visible: root.card.phase === HelperPhase.Respond
                    model: root.model
                }
                ColumnLayout {
                    visible: root.card.phase === HelperPhase.Pending
                    Layout.fillWidth: true
                    spacing: 8
                    VText {
                        Layout.fillWidth: true
                        text: Strings.get("helper.responded")
                    }
                    SecondaryButton {
                        objectName: "withdraw"
                        Layout.fillWidth: true
                        text: Strings.get("helper.withdraw")
                        busy: root.model.waiting.includes("withdraw")
                        holdsWhileBusy: false
                        onClicked: root.model.withdraw()
                    }
                }
                VText {
                    objectName: "notChosen"
                    Layout.fillWidth: true
                    visible: root.card.phase === HelperPhase.NotChosen
                    text: Strings.get("helper.notChosen")
                    color: Theme.muted
                }
                TripBlock {
                    visible: root.card.phase === HelperPhase.Chosen
                    model: root.model
                }
                ClosingBlock {
                    visible: root.card.phase === HelperPhase.Closing
                    model: root.model
                }

                RequestTalk {
                    visible: root.card.showTalk && talk.shown
                    talk: root.model.talk
                    scrolledIn: flick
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
    // qmllint enable unqualified
}
