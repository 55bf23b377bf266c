import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// A full-width row that toggles as one: a checkbox showing `ticked`, then the text.
//   text; ticked: the caller's state; toggledTo(ticked): a tap anywhere on the row, with the
//   negated state.
AbstractButton {
    id: row
    property bool ticked: false
    signal toggledTo(bool ticked)

    Layout.fillWidth: true
    implicitWidth: contentItem.implicitWidth
    implicitHeight: Math.max(40, contentItem.implicitHeight)
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: ticked
    Accessible.ignored: !visible
    onClicked: toggledTo(!ticked)

    contentItem: RowLayout {
        spacing: 8
        CheckBox {
            checked: row.ticked
            focusPolicy: Qt.NoFocus
            // The row is the check box a screen reader hears, by the row's text.
            Accessible.ignored: true
            padding: 0
            // The row handles the tap; the box only shows the state.
            MouseArea {
                anchors.fill: parent
                onClicked: row.clicked()
            }
        }
        VText {
            Layout.fillWidth: true
            text: row.text
            font: Theme.type.bodyMedium
            color: Theme.colors.onSurface
        }
    }
}
