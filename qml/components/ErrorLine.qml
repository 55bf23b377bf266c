import QtQuick
import Velmora

// The error line of a screen or a section. Its owner counts every failure it shows, the same text
// again included; at each one the line is brought into view in `scrolledIn`, so a press that failed
// below the visible part, or failed a second time, never looks as if it had done nothing.
VText {
    id: line

    // The owner's failure count.
    required property int failures
    // The list the line is laid out in; null where it always shows whole.
    property Flickable scrolledIn: null
    // Frames still to be drawn with the line in view before the failure counts as shown. The layout
    // places a new text, and the content around it, only when it next polishes, which on a busy
    // machine comes after the failure is told: until two frames have shown the line where it stands,
    // every move of the line or of the content brings it back. A drag or flick by the user ends it.
    property int framesToSettle: 0

    visible: text.length > 0
    color: Theme.colors.error
    Accessible.role: Accessible.AlertMessage
    Accessible.ignored: !visible
    Accessible.name: text

    onFailuresChanged: {
        if (!scrolledIn)
            return
        framesToSettle = 2
        bringIntoView()
        Window.window?.update()
    }
    onYChanged: bringIntoView()
    onHeightChanged: bringIntoView()

    // True when the list had to move.
    function bringIntoView(): bool {
        if (framesToSettle <= 0 || !visible || !scrolledIn)
            return false
        const list = scrolledIn
        const top = mapToItem(list.contentItem, 0, 0).y
        const bottom = top + height
        const last = Math.max(0, list.contentHeight - list.height)
        let y = list.contentY
        // A line taller than the list shows from its start, and the page scrolls on from there:
        // brought in by its end it would move the start out again, a frame at a time.
        if (top < list.contentY || height + 32 > list.height)
            y = Math.min(Math.max(0, top - 16), last)
        else if (bottom > list.contentY + list.height)
            y = Math.min(bottom + 16 - list.height, last)
        if (y === list.contentY)
            return false
        list.contentY = y
        return true
    }

    Connections {
        target: line.framesToSettle > 0 ? line.scrolledIn : null
        function onContentHeightChanged() { line.bringIntoView() }
        function onHeightChanged() { line.bringIntoView() }
        function onMovementStarted() { line.framesToSettle = 0 }
    }
    Connections {
        target: line.framesToSettle > 0 ? line.Window.window : null
        function onFrameSwapped() {
            if (!line.bringIntoView())
                --line.framesToSettle
            if (line.framesToSettle > 0)
                line.Window.window.update()
        }
    }
}
