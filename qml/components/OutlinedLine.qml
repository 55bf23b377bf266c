import QtQuick
import QtQuick.Controls.Material
import Velmora

// The editor of a one-line OutlinedField: the field's text, its secret form and its keys.
TextField {
    id: editor
    required property OutlinedField field

    objectName: editor.field.objectName + "Input"
    focus: true
    text: editor.field.text
    readOnly: editor.field.readOnly
    // Heard by a screen reader in place of the label it cannot see; Qt drops the Accessible.name
    // of a masked field, which the client's own reading of one (SecretFieldAccessible) hears here.
    readonly property string spokenName: editor.field.label.length > 0 ? editor.field.label
                                                                     : editor.field.placeholder
    Accessible.name: spokenName
    Accessible.ignored: !visible
    echoMode: editor.field.password ? TextInput.Password : TextInput.Normal
    passwordCharacter: "\u2022"
    font: Theme.type.bodyLarge
    color: Theme.colors.onSurface
    leftPadding: 0
    rightPadding: 0
    topPadding: 8
    bottomPadding: 8
    background: null
    inputMethodHints: editor.field.password ? Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                            : editor.field.inputMethodHints
    onTextChanged: editor.field.take(editor)
    onReleased: editor.field.tapped()
    Keys.onEscapePressed: event => editor.field.takeEscape(event)
    Keys.onUpPressed: event => editor.field.takeArrow(event, -1)
    Keys.onDownPressed: event => editor.field.takeArrow(event, 1)
    Keys.onReturnPressed: event => editor.field.takeEnter(event)
    Keys.onEnterPressed: event => editor.field.takeEnter(event)
    onAccepted: {
        editor.field.submitted()
        if (!editor.field.submits)
            editor.field.moveOn(editor, true)
    }
}
