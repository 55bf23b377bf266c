import QtQuick
import QtQuick.Layouts
import Velmora

// The editor of one vehicle inside the caller's card or section: the vehicle form over a working
// copy, save, and delete behind a question when the caller offers it. It calls no service.
//   initial: the model::VehicleDto to start from; deletable: offer deletion; busy: the caller's
//   save is on its way (save waits for it); saved(vehicle): the checked vehicle, plate normalised;
//   deleteConfirmed(): the user said yes to deleting.
ColumnLayout {
    id: editor
    property var initial
    property bool deletable: false
    property bool busy: false
    signal saved(var vehicle)
    signal deleteConfirmed

    Layout.fillWidth: true
    spacing: 8

    VehicleEditorModel {
        id: editorModel
        initial: editor.initial
        onSaved: vehicle => editor.saved(vehicle)
        onDeleteConfirmed: editor.deleteConfirmed()
    }
    VehicleForm {
        vehicle: editorModel.vehicle
        plateError: editorModel.plateError
        onEdited: vehicle => editorModel.edit(vehicle)
    }
    PrimaryButton {
        objectName: "vehicleSave"
        text: Strings.get("vehicles.save")
        enabled: editorModel.canSave
        busy: editor.busy
        onClicked: editorModel.save()
    }
    TextButton {
        objectName: "vehicleDelete"
        visible: editor.deletable
        Layout.alignment: Qt.AlignHCenter
        text: Strings.get("vehicles.delete")
        color: Theme.colors.error
        onClicked: editorModel.askToDelete()
    }
    // Qt 6.4's Loader makes its component in a context of its own and refuses a bound one, so
    // the component cannot be bound to this file and qmllint cannot follow the file's ids into it.
    // qmllint disable unqualified
    Loader {
        active: editor.deletable && editorModel.confirming
        sourceComponent: ConfirmDialog {
            text: Strings.get("vehicles.delete.confirm")
            ok: Strings.get("common.ok")
            dismiss: Strings.get("common.cancel")
            // The confirmation follows the dismissal: closing waits, so the dialog is still there
            // to report it. Qt 6.4's type files declare callLater a property, not a method.
            onDismissed: Qt.callLater(() => editorModel.answerDelete(false)) // qmllint disable type
            onConfirmed: editorModel.answerDelete(true)
        }
    }
    // qmllint enable unqualified
}
