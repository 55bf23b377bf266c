import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Picks a failure type, or one of the caller's extra choices, through a searchable dropdown.
//   knowledge: the reference base (a geo::Knowledge from a screen model), or undefined;
//   selected: the chosen code, or ""; vehicleType: wire name narrowing the types, or "";
//   extra: the caller's own choices beside the failure types; label: the field's floating label, or "";
//   picked(code): the chosen entry's code ("" for an extra without one), after the menu closed;
//   busy: the caller's answer to a pick is on its way, shown in place of the field's arrow.
// The selection stays the caller's: the field shows the new title once `selected` is passed back.
Item {
    id: picker
    property var knowledge
    property string selected
    property string vehicleType
    property list<failureOption> extra
    property string label
    property bool busy: false
    signal picked(string code)

    Layout.fillWidth: true
    implicitWidth: 280
    implicitHeight: field.implicitHeight

    FailureMenu {
        id: menu
        knowledge: picker.knowledge
        selected: picker.selected
        vehicleType: picker.vehicleType
        extra: picker.extra
        onPicked: code => picker.picked(code)
    }
    OutlinedField {
        id: field
        objectName: picker.objectName + "Field"
        width: parent.width
        text: menu.fieldText
        label: picker.label
        placeholder: Strings.get("failure.search")
        trailing: [
            DropArrow {
                visible: !picker.busy
                open: menu.open
            },
            BusyIndicator {
                objectName: "failureWaiting"
                x: 2
                y: 2
                visible: picker.busy
                running: visible
                implicitWidth: 20
                implicitHeight: 20
                padding: 0
                Material.accent: Theme.colors.primary
                Accessible.name: Strings.get("common.waiting")
                Accessible.ignored: !visible
            }
        ]
        takesEscape: menu.open
        // Enter picks what the search found, where a closed field moves on.
        submits: menu.open
        onSubmitted: menu.submit()
        onEdited: value => menu.edit(value)
        onTapped: menu.tapField()
        onEscaped: menu.dismiss()
    }
    DropMenu {
        id: drop
        y: field.height
        objectPrefix: picker.objectName + "Item"
        shown: menu.open
        entries: menu.items
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: menu.dismiss()
        onChosen: index => menu.pick(index)
    }
}
