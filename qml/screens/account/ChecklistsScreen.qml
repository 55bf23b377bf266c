import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The reference base's checklists; a tap on a card unfolds or folds its numbered steps.
Screen {
    id: root

    readonly property ChecklistsScreenModel model: ChecklistsScreenModel {
        repo: Session.repo
    }

    ListView {
        id: list
        objectName: "checklists"
        anchors.fill: parent
        clip: true
        topMargin: 16
        bottomMargin: 16
        leftMargin: 16
        rightMargin: 16
        spacing: 8

        // Qt 6.4 refuses a bound header in a list with a delegate, so qmllint cannot follow ids into it.
        // qmllint disable unqualified
        header: VText {
            width: list.width - 32
            bottomPadding: 8
            text: Strings.get("profile.checklists")
            font: Theme.type.headlineSmall
        }

        model: root.model.cards
        delegate: ItemDelegate {
            id: card
            required property checklistCard row

            objectName: "checklist_" + row.code
            width: list.width - 32
            Accessible.name: row.title
            padding: 12
            implicitHeight: contentItem.implicitHeight + 24
            onClicked: root.model.toggle(row.code)

            background: Rectangle {
                radius: 12
                color: Theme.colors.surface
                border.width: 1
                border.color: Theme.colors.outlineVariant
            }
            contentItem: ColumnLayout {
                spacing: 4
                VText {
                    Layout.fillWidth: true
                    text: card.row.title
                    emphasis: true
                }
                Repeater {
                    model: card.row.lines
                    VText {
                        required property string modelData
                        Layout.fillWidth: true
                        text: modelData
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
