import QtQuick
import QtQuick.Controls.Material
import Velmora

// A chip that is on or off; reports presses, the caller owns `selected`. `checkMark` shows a tick
// while selected; `leading` goes before the text; `busy` turns a spinner before the text while the
// chip's call is on its way. A chip narrower than its text (in a wrapping row) wraps the text.
AbstractButton {
    id: chip
    property bool selected: false
    property bool checkMark: true
    property bool busy: false
    property alias leading: leadingSlot.data

    readonly property bool ticked: selected && checkMark
    // What the row holds before the text.
    readonly property real lead: (ticked ? tick.implicitWidth + row.spacing : 0)
                                 + (leadingSlot.visible ? leadingSlot.width + row.spacing : 0)
                                 + (busy ? spinner.implicitWidth + row.spacing : 0)

    implicitHeight: Math.max(32, label.implicitHeight + 12)
    implicitWidth: leftPadding + rightPadding + label.implicitWidth + lead
    leftPadding: ticked ? 8 : 16
    rightPadding: 16
    // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
    focusPolicy: Qt.NoFocus
    Accessible.checkable: true
    Accessible.checked: selected
    // One in a row that is hidden (a vehicle type the form does not offer) is not there for a screen reader either.
    Accessible.ignored: !visible

    // Laid out apart from `contentItem`, whose deferral the ids that the sizes read would undo.
    contentItem: row
    Row {
        id: row
        spacing: 8
        VText {
            id: tick
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.ticked
            text: "✓"
            font: Theme.type.labelLarge
            wrapMode: Text.NoWrap
            color: Theme.colors.onSecondaryContainer
        }
        ButtonSpinner {
            id: spinner
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 16
            implicitHeight: 16
            host: chip
            waiting: chip.busy
            // The chip's owner says whether it takes a press meanwhile.
            holds: false
            color: label.color
        }
        Item {
            id: leadingSlot
            anchors.verticalCenter: parent.verticalCenter
            visible: childrenRect.width > 0
            width: childrenRect.width
            height: childrenRect.height
        }
        VText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chip.availableWidth - chip.lead)
            text: chip.text
            font: Theme.type.labelLarge
            color: chip.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
        }
    }
    background: Rectangle {
        radius: 8
        color: chip.selected ? Theme.colors.secondaryContainer : "transparent"
        border.width: chip.selected ? 0 : 1
        border.color: Theme.colors.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.onSurface
            opacity: chip.down ? 0.12 : chip.hovered ? 0.08 : 0
        }
    }
}
