import QtQuick
import QtQuick.Layouts
import Velmora

// The editor of one vehicle inside the caller's card or section: the vehicle form over a working
// copy, save, and delete behind a question when the caller offers it. It calls no service.
//   initial: the vehicle to start from; deletable: offer deletion; busy: the caller's
//   save is on its way (save waits for it); saved(vehicle): the checked vehicle, plate normalised;
//   deleteConfirmed(): the user said yes to deleting; deleting: that deletion is on its way; kept: edits an earlier editor of this vehicle
//   left unsaved, to start from; typed(vehicle): the working copy after each edit of the user's;
//   saving: a save of this vehicle is on its way (edits are compared with what it sends).
ColumnLayout {
    id: editor
    property vehicleValue initial
    property var kept: null
    property bool deletable: false
    property bool busy: false
    property bool deleting: false
    property bool saving: false
    signal saved(vehicleValue vehicle)
    signal deleteConfirmed
    signal typed(vehicleValue vehicle)

    Layout.fillWidth: true
    spacing: 8

    VehicleEditorModel {
        id: editorModel
        initial: editor.initial
        saving: editor.saving
        deletable: editor.deletable
        onSaved: vehicle => editor.saved(vehicle)
        onDeleteConfirmed: editor.deleteConfirmed()
        onTyped: vehicle => editor.typed(vehicle)
        Component.onCompleted: if (editor.kept) editorModel.resume(editor.kept)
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
    VText {
        objectName: "vehicleMissing"
        Layout.fillWidth: true
        visible: text.length > 0
        font: Theme.type.bodySmall
        color: Theme.muted
        text: editorModel.missing
    }
    TextButton {
        objectName: "vehicleDelete"
        visible: editor.deletable
        Layout.alignment: Qt.AlignHCenter
        text: Strings.get("vehicles.delete")
        color: Theme.colors.error
        busy: editor.deleting
        holdsWhileBusy: false
        onClicked: editorModel.deleteQuestion.ask()
    }
    ConfirmDialog {
        question: editorModel.deleteQuestion
        text: Strings.get("vehicles.delete.confirm")
        ok: Strings.get("vehicles.delete")
        dismiss: Strings.get("common.cancel")
        onConfirmed: editorModel.confirmDelete()
    }
}
