import QtQuick
import QtQuick.Layouts
import Velmora

// Cancelling with a reason, after a confirmation.
Section {
    id: section
    required property MyRequestScreenModel model

    title: Strings.get("my.cancel")

    ButtonGroup {
        // This file's loaders keep its components unbound (Qt 6.4's Loader refuses a bound one), so
        // the QML checks cannot follow the file's ids into its delegates either.
        // qmllint disable unqualified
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
        // qmllint enable unqualified
    }
    SecondaryButton {
        objectName: "myCancel"
        Layout.fillWidth: false
        text: Strings.get("my.cancel")
        onClicked: section.model.askCancel()
    }
    ConfirmDialog {
        shown: section.model.confirmCancel
        text: Strings.get("my.cancel.confirm")
        ok: Strings.get("my.cancel")
        dismiss: Strings.get("common.back")
        onDismissed: section.model.dismissCancel()
        onConfirmed: section.model.cancel()
    }
}
