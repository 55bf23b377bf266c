import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One dispatched request in the inbox: title and state, distance · time · reward, the high
// urgency and the equipment, and whether the helper has responded.
ItemDelegate {
    id: card
    required property string key
    required property string title
    required property string stateLabel
    required property color stateColor
    required property string line
    required property string urgency
    required property var chips
    required property bool responded

    objectName: "inboxCard" + key
    Accessible.name: title
    padding: 12
    implicitHeight: content.implicitHeight + 24

    background: Rectangle {
        radius: 12
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.outlineVariant
    }

    contentItem: ColumnLayout {
        id: content
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            VText {
                Layout.fillWidth: true
                text: card.title
                // The title is the line a helper scans the list by: larger than the state beside it.
                font.pixelSize: Theme.type.titleMedium.pixelSize
                font.weight: Font.DemiBold
            }
            Chip {
                objectName: "stateChip"
                text: card.stateLabel
                color: card.stateColor
            }
        }
        VText {
            Layout.fillWidth: true
            text: card.line
            color: Theme.muted
        }
        ButtonGroup {
            visible: card.urgency.length > 0 || card.chips.length > 0
            UrgencyChip {
                urgency: card.urgency
            }
            Repeater {
                model: card.chips
                Chip {
                    required property string modelData
                    text: modelData
                }
            }
        }
        VText {
            Layout.fillWidth: true
            visible: card.responded
            text: Strings.get("helper.responded")
            color: Theme.muted
        }
    }
}
