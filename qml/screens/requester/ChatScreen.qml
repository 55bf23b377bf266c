import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The conversation with the assistant; its offer to create a request opens request creation.
Screen {
    id: root

    readonly property ChatScreenModel model: ChatScreenModel {
        repo: Session.repo
        nav: root.nav
        onFollowLatest: list.follow()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            VText {
                Layout.fillWidth: true
                text: "🤖 " + Strings.get("chat.title")
                font: Theme.type.titleLarge
            }
            TextButton {
                objectName: "newChat"
                visible: root.model.hasMessages
                text: Strings.get("chat.new")
                busy: root.model.waiting.has(ChatScreenModel.StartOver)
                holdsWhileBusy: false
                onClicked: root.model.startOver()
            }
        }

        // Qt 6.4 refuses a bound header in a list with a delegate, so qmllint cannot follow ids into it.
        // qmllint disable unqualified
        ListView {
            id: list
            objectName: "messages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            model: root.model.lines

            // Once there, the list keeps to its end until the user moves it: lines laid out after the
            // scroll (taller than the list guessed, on a busy machine long after), or the waiting "…"
            // going, change the content's height, and the newest line must stay in view.
            property bool keepsEnd: false

            // Scrolls, animated, to the end, where the newest line shows above the waiting "…".
            function follow() {
                keepsEnd = false
                const from = contentY
                positionViewAtEnd()
                const to = contentY
                contentY = from
                scroll.to = to
                scroll.restart()
            }
            onContentHeightChanged: {
                if (keepsEnd)
                    positionViewAtEnd()
            }
            onMovementStarted: {
                scroll.stop()
                keepsEnd = false
            }
            NumberAnimation {
                id: scroll
                target: list
                property: "contentY"
                duration: 250
                easing.type: Easing.OutCubic
                onFinished: {
                    list.positionViewAtEnd()
                    list.keepsEnd = true
                }
            }
            header: VText {
                width: list.width
                bottomPadding: 8
                text: Strings.get("chat.hint")
                font: Theme.type.bodySmall
                color: Theme.muted
            }
            // The assistant's reply on its way, where it will show.
            footer: Item {
                objectName: "chatWaiting"
                width: list.width
                // The same height shown or not, so that the list's end stays where it is.
                height: 36
                visible: root.model.busy
                BusyIndicator {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    width: 28
                    height: 28
                    padding: 0
                    running: parent.visible
                    Material.accent: Theme.colors.primary
                    Accessible.name: Strings.get("common.waiting")
                    Accessible.ignored: !visible
                }
            }
            delegate: ChatLine {
                required property int index
                width: list.width
                busy: root.model.busy
                onActionTaken: action => root.model.takeAction(index, action)
            }
        }
        // qmllint enable unqualified

        ErrorLine {
            objectName: "error"
            Layout.fillWidth: true
            text: root.model.error
            failures: root.model.failures
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 6
            OutlinedField {
                objectName: "chatInput"
                Layout.fillWidth: true
                multiLine: true
                maxLines: 4
                submits: true
                placeholder: Strings.get("chat.placeholder")
                text: root.model.text
                onEdited: value => root.model.text = value
                onSubmitted: root.model.send()
            }
            PrimaryButton {
                objectName: "send"
                Layout.fillWidth: false
                Layout.preferredWidth: 64
                text: "→"
                enabled: root.model.canSend
                Accessible.name: Strings.get("chat.placeholder")
                onClicked: root.model.send()
            }
        }
    }
}
