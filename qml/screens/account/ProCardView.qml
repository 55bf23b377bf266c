import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One professional: kind and name, distance and note, the failures they take on, and the call.
Rectangle {
    id: card
    required property string key
    required property proCard row
    signal call(string phone)

    objectName: "pro" + key
    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.outlineVariant

    ColumnLayout {
        id: content
        x: 12
        y: 12
        width: card.width - 24
        spacing: 8
        VText {
            Layout.fillWidth: true
            text: card.row.title
            emphasis: true
        }
        VText {
            Layout.fillWidth: true
            text: card.row.detail
            color: Theme.muted
        }
        VText {
            visible: card.row.services.length > 0
            Layout.fillWidth: true
            text: Strings.get("pros.services")
            font: Theme.type.bodySmall
            color: Theme.muted
        }
        FlowRow {
            visible: card.row.services.length > 0
            Layout.fillWidth: true
            spacing: 6
            lineSpacing: 6
            Repeater {
                model: card.row.services
                Chip {
                    required property string modelData
                    text: modelData
                }
            }
        }
        PrimaryButton {
            objectName: "call" + card.key
            visible: card.row.canCall
            text: card.row.callLabel
            onClicked: card.call(card.row.phone)
        }
    }
}
