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

        // Qt 6.4 cannot make a list view's header from a component bound to its file once the list
        // has a delegate too: the list's components stay unbound, and qmllint cannot follow the
        // file's ids into them.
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
            required property string code
            required property string title
            required property bool open
            required property list<string> lines

            objectName: "checklist_" + code
            width: list.width - 32
            Accessible.name: title
            padding: 12
            implicitHeight: contentItem.implicitHeight + 24
            onClicked: root.model.toggle(code)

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
                    text: card.title
                    emphasis: true
                }
                Repeater {
                    model: card.lines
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
