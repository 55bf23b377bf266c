import QtQuick
import QtQuick.Layouts
import Velmora

// Cancelling with a reason, after a confirmation.
Section {
    id: section
    required property MyRequestScreenModel model

    title: Strings.get("my.cancel")

    ButtonGroup {
        Repeater {
            model: section.model.cancelReasons
            FilterChip {
                required property var modelData
                objectName: "myCancelReason_" + modelData.reason
                text: modelData.label
                selected: modelData.selected
                onClicked: section.model.selectCancelReason(modelData.reason)
            }
        }
    }
    SecondaryButton {
        objectName: "myCancel"
        Layout.fillWidth: false
        text: Strings.get("my.cancel")
        onClicked: section.model.askCancel()
    }
    Loader {
        active: section.model.confirmCancel
        sourceComponent: ConfirmDialog {
            text: Strings.get("my.cancel.confirm")
            ok: Strings.get("my.cancel")
            dismiss: Strings.get("common.back")
            onDismissed: section.model.dismissCancel()
            onConfirmed: section.model.cancel()
        }
    }
}
