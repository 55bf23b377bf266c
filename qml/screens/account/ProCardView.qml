import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One professional: kind and name, distance and note, the failures they take on, and the call.
Rectangle {
    id: card
    required property string key
    required property string title
    required property string detail
    required property list<string> services
    required property string callLabel
    required property bool canCall
    required property string phone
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
            text: card.title
            emphasis: true
        }
        VText {
            Layout.fillWidth: true
            text: card.detail
            color: Theme.muted
        }
        VText {
            visible: card.services.length > 0
            Layout.fillWidth: true
            text: Strings.get("pros.services")
            font: Theme.type.bodySmall
            color: Theme.muted
        }
        FlowRow {
            visible: card.services.length > 0
            Layout.fillWidth: true
            spacing: 6
            lineSpacing: 6
            Repeater {
                model: card.services
                Chip {
                    required property string modelData
                    text: modelData
                }
            }
        }
        PrimaryButton {
            objectName: "call" + card.key
            visible: card.canCall
            text: card.callLabel
            onClicked: card.call(card.phone)
        }
    }
}
