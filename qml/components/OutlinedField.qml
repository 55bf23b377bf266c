import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// An outlined text field with a floating label, a placeholder, leading and trailing items and a
// supporting or error text. The value belongs to the caller: every edit is reported through
// edited(), and the field shows `text` again afterwards, so a caller that normalises or refuses
// the edit is always what is shown. tapped() reports a tap on the text, for fields that open a menu.
Item {
    id: field
    property string text
    property string label
    property string placeholder
    property string supportingText
    property bool error: false
    property bool readOnly: false
    property bool multiLine: false
    property bool capitalize: false
    property alias leading: leadingSlot.data
    property alias trailing: trailingSlot.data
    readonly property bool focused: input.activeFocus
    signal edited(string value)
    signal submitted
    signal tapped

    readonly property color accent: error ? Theme.colors.error : Theme.colors.primary
    readonly property bool floating: focused || text.length > 0

    Layout.fillWidth: true
    implicitWidth: 280
    implicitHeight: box.height + (support.visible ? support.implicitHeight + 4 : 0)

    Rectangle {
        id: box
        width: parent.width
        height: Math.max(56, input.implicitHeight + 16)
        radius: 4
        color: Theme.colors.surface
        border.width: field.focused ? 2 : 1
        border.color: field.error || field.focused ? field.accent : Theme.colors.outline

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 12

            Item {
                id: leadingSlot
                visible: childrenRect.width > 0
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
            TextArea {
                id: input
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                objectName: field.objectName + "Input"
                text: field.text
                readOnly: field.readOnly
                wrapMode: field.multiLine ? TextEdit.Wrap : TextEdit.NoWrap
                textFormat: TextEdit.PlainText
                font: Theme.type.bodyLarge
                color: Theme.colors.onSurface
                leftPadding: 0
                rightPadding: 0
                topPadding: 8
                bottomPadding: 8
                background: null
                inputMethodHints: field.capitalize ? Qt.ImhUppercaseOnly : Qt.ImhNone

                onReleased: field.tapped()
                Keys.onReturnPressed: event => {
                    event.accepted = !field.multiLine
                    if (!field.multiLine)
                        field.submitted()
                }
                onTextChanged: {
                    if (text === field.text)
                        return
                    field.edited(text)
                    if (text !== field.text) {
                        const cursor = cursorPosition
                        text = Qt.binding(() => field.text)
                        cursorPosition = Math.min(cursor, length)
                    }
                }

                VText {
                    anchors.fill: parent
                    anchors.topMargin: parent.topPadding
                    visible: input.length === 0 && (field.label.length === 0 || field.focused)
                    text: field.placeholder
                    font: Theme.type.bodyLarge
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: field.multiLine ? Text.Wrap : Text.NoWrap
                    elide: Text.ElideRight
                }
            }
            Item {
                id: trailingSlot
                visible: childrenRect.width > 0
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }

        // The label sits in the outline once the field holds or awaits text.
        Rectangle {
            visible: field.label.length > 0
            x: field.floating ? 8 : 12 + (leadingSlot.visible ? leadingSlot.width + 12 : 0)
            y: field.floating ? -labelText.implicitHeight / 2 : (box.height - labelText.implicitHeight) / 2
            width: labelText.implicitWidth + (field.floating ? 8 : 0)
            height: labelText.implicitHeight
            color: field.floating ? Theme.colors.surface : "transparent"
            VText {
                id: labelText
                anchors.centerIn: parent
                text: field.label
                wrapMode: Text.NoWrap
                font: field.floating ? Theme.type.bodySmall : Theme.type.bodyLarge
                color: field.error || field.focused ? field.accent : Theme.colors.onSurfaceVariant
            }
        }
    }
    VText {
        id: support
        anchors.top: box.bottom
        anchors.topMargin: 4
        x: 16
        width: parent.width - 32
        visible: text.length > 0
        text: field.supportingText
        font: Theme.type.bodySmall
        color: field.error ? Theme.colors.error : Theme.colors.onSurfaceVariant
    }
}
