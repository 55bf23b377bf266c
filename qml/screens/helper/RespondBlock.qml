import QtQuick
import QtQuick.Layouts
import Velmora

// An open request the helper has not responded to: an optional comment and the response.
ColumnLayout {
    id: block
    required property HelperRequestScreenModel model

    Layout.fillWidth: true
    spacing: 8

    OutlinedField {
        objectName: "comment"
        Layout.fillWidth: true
        multiLine: true
        placeholder: Strings.get("helper.comment")
        text: block.model.comment
        onEdited: value => block.model.comment = value
    }
    PrimaryButton {
        objectName: "respond"
        Layout.fillWidth: true
        // Qt 6.4's qmllint gives a QStringList none of a script array's methods; the engine does.
        busy: block.model.pending.has(HelperRequestScreenModel.Respond)
        text: Strings.get("helper.respond")
        onClicked: block.model.respond()
    }
}
