import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// A one-line text field offering up to eight matching suggestions below it while it has the focus.
//   label, placeholder: texts; value: the caller's text; suggestions: the texts to match;
//   leading: an optional Component drawn before the field's text and before each suggestion, given
//   the text as its parent's `entry`; leadingOnValue: whether the field's own text gets the leading
//   element too (default: yes); edited(value): every edit and every pick.
// A pick or Escape hides the suggestions until the field loses the focus and gains it again; taps
// outside do not hide them.
Item {
    id: hint
    property string label
    property string value
    property string placeholder
    property var suggestions: []
    property Component leading: null
    property bool leadingOnValue: true
    signal edited(string value)

    Layout.fillWidth: true
    implicitWidth: 280
    implicitHeight: field.implicitHeight

    HintMenu {
        id: menu
        value: hint.value
        suggestions: hint.suggestions
        focused: field.focused
    }
    OutlinedField {
        id: field
        objectName: hint.objectName + "Field"
        width: parent.width
        text: hint.value
        label: hint.label
        placeholder: hint.placeholder
        takesEscape: menu.expanded
        onEscaped: menu.dismiss()
        takesArrows: menu.expanded
        onStepped: by => menu.step(by)
        takesEnter: menu.highlighted >= 0
        onEntered: hint.edited(menu.pick(menu.highlighted))
        leading: EntrySlot {
            entry: hint.value
            active: hint.leading !== null && hint.leadingOnValue
            sourceComponent: hint.leading
        }
        onEdited: value => hint.edited(value)
    }
    DropMenu {
        y: field.height
        objectPrefix: hint.objectName + "Item"
        shown: menu.expanded
        entries: menu.filtered
        highlighted: menu.highlighted
        leading: hint.leading
        closePolicy: Popup.NoAutoClose
        onChosen: index => hint.edited(menu.pick(index))
    }
}
