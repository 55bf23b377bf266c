pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// Cancelling with a reason, after a confirmation.
Section {
    id: section
    required property CancelSectionModel model
    // The cancellation is on its way.
    property bool busy: false

    title: Strings.get("my.cancel")

    ButtonGroup {
        Repeater {
            model: section.model.reasons
            FilterChip {
                id: chip
                required property cancelReason modelData
                objectName: "myCancelReason_" + chip.modelData.reason
                text: chip.modelData.label
                selected: chip.modelData.selected
                onClicked: section.model.select(chip.modelData.reason)
            }
        }
    }
    SecondaryButton {
        objectName: "myCancel"
        Layout.fillWidth: false
        text: Strings.get("my.cancel")
        busy: section.busy
        holdsWhileBusy: false
        onClicked: section.model.question.ask()
    }
    ConfirmDialog {
        question: section.model.question
        text: Strings.get("my.cancel.confirm")
        ok: Strings.get("my.cancel")
        dismiss: Strings.get("common.back")
        onConfirmed: section.model.cancel()
    }
}
