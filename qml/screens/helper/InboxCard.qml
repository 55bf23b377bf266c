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

    // Anchored rather than laid out: a layout hands its children their widths only at the next
    // polish, so a card's wrapped title and chips would take their height after the list placed
    // the card, and at the list's end the list would drop and make it again without end.
    contentItem: Item {
        id: content
        readonly property Item last: card.responded ? respondedText : chipRow.visible ? chipRow : lineText
        implicitHeight: last.y + last.height

        Item {
            id: titleRow
            width: parent.width
            height: Math.max(titleText.implicitHeight, stateChip.implicitHeight)
            VText {
                id: titleText
                anchors.left: parent.left
                anchors.right: stateChip.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                // The title is the line a helper scans the list by: larger than the state beside it.
                font.pixelSize: Theme.type.titleMedium.pixelSize
                font.weight: Font.DemiBold
            }
            Chip {
                id: stateChip
                objectName: "stateChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: card.stateLabel
                color: card.stateColor
            }
        }
        VText {
            id: lineText
            anchors.top: titleRow.bottom
            anchors.topMargin: 4
            width: parent.width
            text: card.line
            color: Theme.muted
        }
        ButtonGroup {
            id: chipRow
            y: lineText.y + lineText.height + 4
            width: parent.width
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
            id: respondedText
            anchors.top: chipRow.visible ? chipRow.bottom : lineText.bottom
            anchors.topMargin: 4
            width: parent.width
            visible: card.responded
            text: Strings.get("helper.responded")
            color: Theme.muted
        }
    }
}
