import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// The vehicle colour: a palette of named colours with their dots, and a last entry "another
// colour" that turns the field into free text with palette suggestions for as long as it is shown.
// A colour the palette lacks opens as free text from the start.
//   value: the caller's colour name or text; edited(value): a pick or an edit.
Item {
    id: colorField
    property string value
    signal edited(string value)

    Layout.fillWidth: true
    implicitWidth: 280
    implicitHeight: menu.custom ? freeText.implicitHeight : paletteField.implicitHeight

    ColorMenu {
        id: menu
        value: colorField.value
    }
    Component {
        id: dot
        ColorDot {
            name: (parent as EntrySlot)?.entry ?? ""
            size: 18
        }
    }
    HintField {
        id: freeText
        objectName: colorField.objectName + "Text"
        width: parent.width
        visible: menu.custom
        label: Strings.get("vehicle.color")
        placeholder: "белый"
        value: colorField.value
        suggestions: menu.palette
        leading: dot
        leadingOnValue: Presentation.isVehicleColor(colorField.value)
        onEdited: value => colorField.edited(value)
    }
    OutlinedField {
        id: paletteField
        objectName: colorField.objectName + "Field"
        width: parent.width
        visible: !menu.custom
        readOnly: true
        text: colorField.value
        label: Strings.get("vehicle.color")
        leading: ColorDot {
            name: colorField.value
            size: 18
        }
        trailing: DropArrow {
            open: menu.open
        }
        takesEscape: menu.open
        onTapped: menu.open = !menu.open
        onEscaped: menu.open = false
    }
    DropMenu {
        y: paletteField.height
        objectPrefix: colorField.objectName + "Item"
        shown: menu.open && !menu.custom
        entries: menu.entries
        leading: dot
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: menu.open = false
        onChosen: index => {
            if (index < menu.palette.length)
                colorField.edited(menu.pickPalette(index))
            else
                menu.chooseOther()
        }
    }
}
