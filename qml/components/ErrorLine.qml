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
    // The text at the last failure: a new one is laid out anew, the same one is already in place.
    property string revealedText: ""

    visible: text.length > 0
    color: Theme.colors.error
    Accessible.role: Accessible.AlertMessage
    Accessible.ignored: !visible
    Accessible.name: text

    onFailuresChanged: {
        if (!scrolledIn)
            return
        const relayout = text !== revealedText
        revealedText = text
        const show = () => {
            if (!line.visible || !line.scrolledIn)
                return
            const list = line.scrolledIn
            const top = line.mapToItem(list.contentItem, 0, 0).y
            const bottom = top + line.height
            if (bottom > list.contentY + list.height)
                list.contentY = Math.min(bottom + 16 - list.height, Math.max(0, list.contentHeight - list.height))
            else if (top < list.contentY)
                list.contentY = Math.max(0, top - 16)
        }
        // On a busy machine the layout may place a new text only after the deferred call has run:
        // once the content takes its new height, the line is shown again where it now stands.
        if (relayout) {
            const list = scrolledIn
            const afterLayout = () => {
                list.contentHeightChanged.disconnect(afterLayout)
                show()
            }
            list.contentHeightChanged.connect(afterLayout)
        }
        Qt.callLater(show)
    }
}
