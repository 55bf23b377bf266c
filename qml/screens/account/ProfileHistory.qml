pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The user's latest requests, each opening the view of the side the user took in it.
ColumnLayout {
    id: history
    required property ProfileScreenModel model
    required property Navigation nav

    Layout.fillWidth: true
    spacing: 8

    VText {
        Layout.fillWidth: true
        objectName: "historyEmpty"
        visible: history.model.history.length === 0
        color: Theme.muted
        text: history.model.historyEmptyText
    }
    Repeater {
        model: history.model.history
        ItemDelegate {
            id: card
            required property historyRow modelData
            required property int index
            objectName: "history" + index
            Layout.fillWidth: true
            padding: 10
            Accessible.name: modelData.title
            onClicked: history.model.openHistoryEntry(index)
            background: Rectangle {
                radius: 12
                color: card.down ? Theme.colors.surfaceVariant : "transparent"
                border.width: 1
                border.color: Theme.colors.outlineVariant
            }
            contentItem: RowLayout {
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 2
                    VText {
                        Layout.fillWidth: true
                        text: card.modelData.title
                    }
                    VText {
                        Layout.fillWidth: true
                        font: Theme.type.bodySmall
                        color: Theme.muted
                        text: card.modelData.role
                    }
                }
                Chip {
                    objectName: "stateChip"
                    Layout.alignment: Qt.AlignTop
                    text: card.modelData.stateLabel
                    color: card.modelData.stateColor
                }
            }
        }
    }
}
