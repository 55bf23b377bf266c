pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velmora

// A yes/no question without a title. It opens as soon as it is created: the caller creates it
// while a flag of its own holds and clears the flag on dismissed(), which may destroy the dialog
// there and then. So the confirm button reports confirmed() first and dismissed() last; a tap
// outside or Escape reports dismissed() alone.
Dialog {
    id: dialog
    property string text
    property string ok
    property string dismiss
    signal dismissed
    signal confirmed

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
        if (confirm)
            confirmed()
        dismissed()
    }

    onClosed: if (!answered) dismissed()

    // The style's own surface is drawn only with its shadow, which the software renderer leaves out:
    // the question would float over the dimmed screen.
    background: Rectangle {
        radius: 2
        color: dialog.Material.dialogColor
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: ElevationEffect { elevation: dialog.Material.elevation }
    }

    contentItem: VText {
        text: dialog.text
        color: Theme.colors.onSurface
    }
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        TextButton {
            objectName: "confirmDismiss"
            text: dialog.dismiss
            DialogButtonBox.buttonRole: Dialog.InvalidRole
            onClicked: dialog.answer(false)
        }
        TextButton {
            objectName: "confirmOk"
            text: dialog.ok
            DialogButtonBox.buttonRole: Dialog.InvalidRole
            onClicked: dialog.answer(true)
        }
    }
}
