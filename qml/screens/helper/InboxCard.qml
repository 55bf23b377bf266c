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
    required property list<string> chips
    required property bool responded

    objectName: "inboxCard" + key
    Accessible.name: title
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
        title: card.title
        stateLabel: card.stateLabel
        stateColor: card.stateColor
        line: card.line
        urgency: card.urgency
        chips: card.chips
        responded: card.responded
    }

    // Anchored rather than laid out: a layout hands its children their widths only at the next
    // polish, so a card's wrapped title and chips would take their height after the list placed
    // the card, and at the list's end the list would drop and make it again without end.
    component Content: Item {
        id: content
        required property string title
        required property string stateLabel
        required property color stateColor
        required property string line
        required property string urgency
        required property list<string> chips
        required property bool responded
        readonly property Item last: content.responded ? respondedText : chipRow.visible ? chipRow : lineText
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
                text: content.title
                // The title is the line a helper scans the list by: larger than the state beside it.
                typeStyle: Theme.type.titleMedium
                emphasis: true
            }
            Chip {
                id: stateChip
                objectName: "stateChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: content.stateLabel
                color: content.stateColor
            }
        }
        VText {
            id: lineText
            anchors.top: titleRow.bottom
            anchors.topMargin: 4
            width: parent.width
            text: content.line
            color: Theme.muted
        }
        ButtonGroup {
            id: chipRow
            y: lineText.y + lineText.height + 4
            width: parent.width
            visible: content.urgency.length > 0 || content.chips.length > 0
            UrgencyChip {
                urgency: content.urgency
            }
            Repeater {
                model: content.chips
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
            visible: content.responded
            text: Strings.get("helper.responded")
            color: Theme.muted
        }
    }
}
