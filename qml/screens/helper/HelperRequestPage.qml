import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The helper's view of a loaded request: what it is, the map to it, the one block of the phase the
// request is in (respond, wait, the trip, the ending), then the conversation with the driver.
Flickable {
    id: flick
    required property HelperRequestScreenModel model
    readonly property helperCard card: model.card

    contentHeight: column.implicitHeight + 32
    clip: true

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: flick.width - 32
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            VText {
                Layout.fillWidth: true
                text: flick.card.title
                font: Theme.type.headlineSmall
            }
            Chip {
                objectName: "stateChip"
                text: flick.card.stateLabel
                color: flick.card.stateColor
            }
        }
        VText {
            text: flick.card.reward
            typeStyle: Theme.type.titleLarge
            emphasis: true
        }
        VText {
            Layout.fillWidth: true
            text: flick.card.distance
            color: Theme.muted
        }
        VText {
            Layout.fillWidth: true
            visible: flick.card.unverified
            text: Strings.get("helper.unverified")
            color: Theme.warning
        }
        ButtonGroup {
            UrgencyChip {
                urgency: flick.card.urgency
            }
            Repeater {
                model: flick.card.chips
                Chip {
                    required property string modelData
                    text: modelData
                }
            }
        }
        Section {
            visible: flick.card.showRequester
            title: Strings.get("helper.title")
            VText {
                objectName: "requestDescription"
                Layout.fillWidth: true
                text: flick.card.description
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Avatar {
                    url: flick.card.requesterAvatarUrl.length > 0 ? flick.card.requesterAvatarUrl : null
                    name: flick.card.requesterName
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    VText {
                        Layout.fillWidth: true
                        text: flick.card.requesterName
                        emphasis: true
                    }
                    VehicleLine {
                        Layout.fillWidth: true
                        colorName: flick.card.vehicleColor
                        text: flick.card.vehicleLine
                    }
                }
            }
        }
        MapView {
            objectName: "helperMap"
            Layout.fillWidth: true
            Layout.preferredHeight: 240
            centerLat: flick.model.centerLat
            centerLon: flick.model.centerLon
            zoom: flick.card.zoom
            keepMarkersInView: true
            mapState: flick.model.mapState
        }

        RespondBlock {
            visible: flick.card.phase === HelperPhase.Respond
            model: flick.model
        }
        ColumnLayout {
            visible: flick.card.phase === HelperPhase.Pending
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
                busy: flick.model.waiting.has(HelperRequestScreenModel.Withdraw)
                holdsWhileBusy: false
                onClicked: flick.model.withdraw()
            }
        }
        VText {
            objectName: "notChosen"
            Layout.fillWidth: true
            visible: flick.card.phase === HelperPhase.NotChosen
            text: Strings.get("helper.notChosen")
            color: Theme.muted
        }
        TripBlock {
            visible: flick.card.phase === HelperPhase.Chosen
            model: flick.model
        }
        ClosingBlock {
            visible: flick.card.phase === HelperPhase.Closing
            model: flick.model
        }

        RequestTalk {
            visible: flick.card.showTalk && talk.shown
            talk: flick.model.talk
            scrolledIn: flick
        }
        ErrorLine {
            objectName: "error"
            Layout.fillWidth: true
            text: flick.model.error
            failures: flick.model.failures
            scrolledIn: flick
        }
    }
}
