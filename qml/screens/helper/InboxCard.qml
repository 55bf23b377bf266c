import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One dispatched request in the inbox: title and state, distance · time · reward, the high
// urgency and the equipment, and whether the helper has responded.
ItemDelegate {
    id: card
    required property string key
    required property inboxRow row

    objectName: "inboxCard" + key
    Accessible.name: row.title
    padding: 12
    implicitHeight: contentItem.implicitHeight + 24

    background: Rectangle {
        radius: 12
        color: Theme.colors.surface
        border.width: 1
        border.color: Theme.colors.outlineVariant
    }

    // A component of its own: its items are named in its own scope, where naming them does not
    // keep the style from deferring the card's content.
    contentItem: Content {
        row: card.row
    }

    // Anchored rather than laid out: a layout hands its children their widths only at the next
    // polish, so a card's wrapped title and chips would take their height after the list placed
    // the card, and at the list's end the list would drop and make it again without end.
    component Content: Item {
        id: content
        required property inboxRow row
        readonly property Item last: content.row.responded ? respondedText : chipRow.visible ? chipRow : lineText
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
                text: content.row.title
                // The title is the line a helper scans the list by: larger than the state beside it.
                typeStyle: Theme.type.titleMedium
                emphasis: true
            }
            Chip {
                id: stateChip
                objectName: "stateChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: content.row.stateLabel
                color: content.row.stateColor
            }
        }
        VText {
            id: lineText
            anchors.top: titleRow.bottom
            anchors.topMargin: 4
            width: parent.width
            text: content.row.line
            color: Theme.muted
        }
        ButtonGroup {
            id: chipRow
            y: lineText.y + lineText.height + 4
            width: parent.width
            visible: content.row.urgency.length > 0 || content.row.chips.length > 0
            UrgencyChip {
                urgency: content.row.urgency
            }
            Repeater {
                model: content.row.chips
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
            visible: content.row.responded
            text: Strings.get("helper.responded")
            color: Theme.muted
        }
    }
}
