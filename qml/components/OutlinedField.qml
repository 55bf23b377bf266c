import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// An outlined text field with a floating label, a placeholder, leading and trailing items and a
// supporting or error text, in three forms: one line, several lines (`multiLine`) and a masked
// secret on one line (`password`). On one line Tab and Enter move on to the next field, or Enter
// submits where the field `submits`; several lines take Enter as a line break and Tab moves on,
// or, where the field `submits`, Enter submits and Shift+Enter breaks the line, as desktop chats do.
// The value belongs to the caller: every edit is reported through edited(), and the field shows
// `text` again afterwards, so a caller that normalises or refuses the edit is always what is shown.
// tapped() reports a tap on the text, for fields that open a menu.
FocusScope {
    id: field
    property string text
    property string label
    property string placeholder
    property string supportingText
    property bool error: false
    property bool readOnly: false
    // Read once, as the field is made.
    property bool multiLine: false
    property bool password: false
    property bool submits: false
    // Escape is the field's while a list it opened is shown: the field keeps the keyboard, so the
    // list cannot take the key as a focused popup would (and the shell's back waits meanwhile).
    property bool takesEscape: false
    // Up and Down are the field's while a list it opened is shown, and Enter while the list has an
    // entry highlighted, for the same reason.
    property bool takesArrows: false
    property bool takesEnter: false
    // Room for this many lines even while empty, so that a long text is invited (multiLine only).
    property int minLines: 1
    // At most this many lines show, and a longer text scrolls inside, so that the field never
    // pushes what is beside or below it out of the window (multiLine only; 0: no limit).
    property int maxLines: 0
    // What the on-screen keyboard offers (Qt.ImhUppercaseOnly, Qt.ImhDialableCharactersOnly...).
    property int inputMethodHints: Qt.ImhNone
    property alias leading: leadingSlot.data
    property alias trailing: trailingSlot.data
    // The loader is a focus scope: it has the focus whenever its editor has.
    readonly property bool focused: input.activeFocus
    signal edited(string value)
    // Enter in a one-line field, whether the field then moves on or not.
    signal submitted
    signal escaped
    signal stepped(int by)
    signal entered
    signal tapped

    readonly property color accent: error ? Theme.colors.error : Theme.ink(Theme.colors.primary, Theme.colors)
    readonly property bool floating: focused || text.length > 0

    Layout.fillWidth: true
    implicitWidth: 280
    implicitHeight: box.height + (support.visible ? support.implicitHeight + 4 : 0)

    // Reports an edit, then shows the caller's value again if the caller kept another one.
    function take(editor) {
        if (editor.text === field.text)
            return
        const typed = editor.text
        const cursor = editor.cursorPosition
        field.edited(typed)
        // A caller that normalised or refused the edit has set the text anew, which puts the cursor
        // elsewhere: keep it after what was typed, less what the caller dropped.
        if (editor.text !== typed || editor.text !== field.text) {
            editor.text = Qt.binding(() => field.text)
            editor.cursorPosition = Math.max(0, Math.min(cursor - (typed.length - editor.length), editor.length))
        }
    }

    // Enter in several lines: submits where the field does, unless Shift asks for a line break.
    function enterInLines(event) {
        event.accepted = field.submits && !(event.modifiers & Qt.ShiftModifier)
        if (event.accepted)
            field.submitted()
    }

    function takeEscape(event) {
        event.accepted = field.takesEscape
        if (event.accepted)
            field.escaped()
    }

    function takeArrow(event, by) {
        event.accepted = field.takesArrows
        if (event.accepted)
            field.stepped(by)
    }

    function takeEnter(event) {
        event.accepted = field.takesEnter
        if (event.accepted)
            field.entered()
    }

    // A press of `area` beside the text: the editor takes the focus, the caret nearest to the press.
    function aim(area, mouse) {
        if (field.multiLine)
            field.placeCaret((input.item as OutlinedLines).textEditor, area, mouse)
        else
            field.placeCaret(input.item as OutlinedLine, area, mouse)
    }

    function placeCaret(editor, area, mouse) {
        const at = area.mapToItem(editor, mouse.x, mouse.y)
        editor.forceActiveFocus(Qt.MouseFocusReason)
        editor.cursorPosition = editor.positionAt(at.x, at.y)
    }

    function moveOn(editor, forward) {
        const next = editor.nextItemInFocusChain(forward)
        if (next && next !== editor)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    // A field being typed in never leaves the window: not as it grows, nor as what is above it grows.
    InViewKeeper {
        target: field
        active: field.focused
    }

    FontMetrics {
        id: metrics
        font: Theme.type.bodyLarge
    }

    Rectangle {
        id: box
        width: parent.width
        height: Math.max(56, input.implicitHeight + 16, field.minLines * metrics.lineSpacing + 32)
        radius: 4
        color: Theme.colors.surface
        border.width: field.focused ? 2 : 1
        border.color: field.error || field.focused ? field.accent : Theme.colors.outline

        // The whole box is the field: a press on its margins, beside the text, puts the caret where
        // it was aimed, as one on the text does.
        MouseArea {
            id: beside
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            onPressed: mouse => field.aim(beside, mouse)
            onReleased: field.tapped()
        }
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
            Loader {
                id: input
                Layout.fillWidth: true
                Layout.fillHeight: field.minLines > 1
                Layout.alignment: Qt.AlignVCenter
                focus: true
                // Made from its file with the field as its required property, as a screen is: Qt
                // 6.4's Loader refuses a component bound to this file, and an unbound one hides its
                // types from qmllint.
                Component.onCompleted: setSource(field.multiLine ? "OutlinedLines.qml" : "OutlinedLine.qml",
                                                 { field: field })

                VText {
                    anchors.fill: parent
                    anchors.topMargin: 8
                    visible: field.text.length === 0 && (field.label.length === 0 || field.focused)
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
