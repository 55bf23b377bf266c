import QtQuick
import QtQuick.Layouts
import Velmora

// The number-plate field: a standard plate is normalised as it is typed (upper case, Cyrillic
// look-alikes, no blanks or hyphens); a plate of another format is only upper-cased.
//   value: the caller's plate; other: the plate is of another format; error: a text to show
//   under the field, "" for none; edited(value): every change, already normalised.
Item {
    id: plate
    property string value
    property bool other: false
    property string error
    signal edited(string value)

    Layout.fillWidth: true
    implicitWidth: 280
    implicitHeight: field.implicitHeight

    OutlinedField {
        id: field
        objectName: plate.objectName + "Field"
        width: parent.width
        text: plate.value
        label: Strings.get("vehicle.plate")
        placeholder: plate.other ? "12-34 МОК" : "А123ВС777"
        error: plate.error.length > 0
        supportingText: plate.error
        inputMethodHints: Qt.ImhUppercaseOnly
        onEdited: typed => plate.edited(PlateInput.edited(typed, plate.other))
    }
}
