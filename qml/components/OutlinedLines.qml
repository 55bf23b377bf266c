import QtQuick
import QtQuick.Controls.Material
import Velmora

// The editor of an OutlinedField of several lines, scrolling inside once past the field's lines.
Flickable {
    id: scroller
    required property OutlinedField field
    // What the field focuses and puts the caret in.
    readonly property TextArea textEditor: editor

    // The text's own height, until it passes `maxLines` of its lines.
    implicitHeight: scroller.field.maxLines > 0
                    ? Math.min(contentHeight, editor.topPadding + editor.bottomPadding
                                              + scroller.field.maxLines * editor.contentHeight / editor.lineCount)
                    : contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    // A screen reader reads and moves through the text in the editor, whose caret scrolls it.
    // It takes presses only while there is more text than shows: otherwise its band beside the
    // text would swallow a press meant for the field.
    ScrollBar.vertical: ScrollBar {
        Accessible.ignored: true
        interactive: size < 1
        onPressedChanged: if (pressed) editor.forceActiveFocus(Qt.MouseFocusReason)
    }

    TextArea.flickable: TextArea {
        id: editor
        objectName: scroller.field.objectName + "Input"
        focus: true
        text: scroller.field.text
        readOnly: scroller.field.readOnly
        Accessible.name: scroller.field.label.length > 0 ? scroller.field.label
                                                         : scroller.field.placeholder
        Accessible.ignored: !visible
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font: Theme.type.bodyLarge
        color: Theme.colors.onSurface
        leftPadding: 0
        rightPadding: 0
        topPadding: 8
        bottomPadding: 8
        background: null
        inputMethodHints: scroller.field.inputMethodHints
        onTextChanged: scroller.field.take(editor)
        onReleased: scroller.field.tapped()
        Keys.onEscapePressed: event => scroller.field.takeEscape(event)
        Keys.onReturnPressed: event => scroller.field.enterInLines(event)
        Keys.onEnterPressed: event => scroller.field.enterInLines(event)
        Keys.onTabPressed: scroller.field.moveOn(editor, true)
        Keys.onBacktabPressed: scroller.field.moveOn(editor, false)
    }
}
