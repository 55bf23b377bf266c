pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velmora

// The dialog of one asking of a ConfirmDialog, which it reports its answer to.
Dialog {
    id: dialog
    required property ConfirmDialog question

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
        dialog.question.answer(confirm)
    }

    onClosed: if (!answered) dialog.question.answer(false)

    // The style's own surface is drawn only with its shadow, which the software renderer leaves
    // out: the question would float over the dimmed screen.
    background: Rectangle {
        radius: 2
        color: dialog.Material.dialogColor
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect { elevation: dialog.Material.elevation }
    }

    contentItem: VText {
        objectName: "confirmText"
        text: dialog.question.text
        color: Theme.colors.onSurface
    }
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        TextButton {
            objectName: "confirmDismiss"
            text: dialog.question.dismiss
            DialogButtonBox.buttonRole: Dialog.InvalidRole
            onClicked: dialog.answer(false)
        }
        TextButton {
            objectName: "confirmOk"
            text: dialog.question.ok
            enabled: dialog.question.okEnabled
            DialogButtonBox.buttonRole: Dialog.InvalidRole
            onClicked: dialog.answer(true)
        }
    }
}
