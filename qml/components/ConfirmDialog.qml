import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velmora

// A yes/no question without a title, asked while `shown` holds. The confirm button reports
// dismissed() and then confirmed(); the dismiss button, a tap outside or Escape report dismissed()
// alone. The caller clears its flag on dismissed(), which takes the dialog away there and then: the
// answer is reported from here, which stays, so confirmed() still reaches the caller after it.
Item {
    id: question
    property bool shown: false
    property string text
    property string ok
    property string dismiss
    signal dismissed
    signal confirmed

    function answer(confirm) {
        dismissed()
        if (confirm)
            confirmed()
    }

    // Made only while asked, and new each time: a question answered is never shown again by itself.
    // Qt 6.4's Loader makes its component in a context of its own and refuses a bound one, so
    // the component cannot be bound to this file and qmllint cannot follow the file's ids into it.
    // qmllint disable unqualified
    Loader {
        active: question.shown
        sourceComponent: Dialog {
            id: dialog
            objectName: "confirmDialog"
            property bool answered: false

            parent: Overlay.overlay
            anchors.centerIn: parent
            width: Math.min(parent ? parent.width - 48 : 320, 360)
            modal: true
            visible: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            // The scrim dims what the question covers; the style's own overlay lightens it in the dark.
            Overlay.modal: Rectangle {
                color: Qt.rgba(Theme.colors.scrim.r, Theme.colors.scrim.g, Theme.colors.scrim.b, 0.32)
            }

            function answer(confirm) {
                answered = true
                close()
                question.answer(confirm)
            }

            onClosed: if (!answered) question.answer(false)

            // The style's own surface is drawn only with its shadow, which the software renderer leaves
            // out: the question would float over the dimmed screen.
            background: Rectangle {
                radius: 2
                color: dialog.Material.dialogColor
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.effect: ElevationEffect { elevation: dialog.Material.elevation }
            }

            contentItem: VText {
                text: question.text
                color: Theme.colors.onSurface
            }
            footer: DialogButtonBox {
                alignment: Qt.AlignRight
                TextButton {
                    objectName: "confirmDismiss"
                    text: question.dismiss
                    DialogButtonBox.buttonRole: Dialog.InvalidRole
                    onClicked: dialog.answer(false)
                }
                TextButton {
                    objectName: "confirmOk"
                    text: question.ok
                    DialogButtonBox.buttonRole: Dialog.InvalidRole
                    onClicked: dialog.answer(true)
                }
            }
        }
    }
    // qmllint enable unqualified
}
