pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The helpers waiting to be chosen, one card each, a page of them at a time.
Section {
    id: section
    required property MyRequestScreenModel model

    title: Strings.get("my.responses")

    VText {
        objectName: "noResponses"
        Layout.fillWidth: true
        visible: section.model.responses.count === 0
        text: section.model.noResponsesText
        color: Theme.muted
    }
    Repeater {
        model: section.model.responses
        Rectangle {
            id: card
            required property responseRow row
            required property int index
            Layout.fillWidth: true
            implicitHeight: cardColumn.implicitHeight + 24
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: Theme.colors.outlineVariant

            ColumnLayout {
                id: cardColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Avatar {
                        url: card.row.avatarUrl.length > 0 ? card.row.avatarUrl : null
                        name: card.row.name
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            VText {
                                text: card.row.name
                                emphasis: true
                            }
                            Chip {
                                visible: card.row.isPro
                                text: Strings.get("pro.badge")
                                color: Theme.success
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                        }
                        VText {
                            Layout.fillWidth: true
                            text: card.row.ratingLine
                            color: Theme.muted
                        }
                    }
                }
                VehicleLine {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    colorName: card.row.vehicleColor
                    text: card.row.vehicleLine
                }
                VText {
                    Layout.fillWidth: true
                    text: card.row.distanceEta
                    color: Theme.muted
                }
                VText {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: card.row.comment
                }
                PrimaryButton {
                    objectName: "myChoose" + card.index
                    Layout.fillWidth: false
                    text: Strings.get("my.choose")
                    busy: card.row.choosing
                    holdsWhileBusy: false
                    onClicked: section.model.choose(card.row.id)
                }
            }
        }
    }
    TextButton {
        objectName: "myMoreResponses"
        visible: text.length > 0
        text: section.model.moreResponses
        onClicked: section.model.showMoreResponses()
    }
}
