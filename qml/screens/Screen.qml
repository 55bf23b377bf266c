import QtQuick
import Velmora

// The root of every screen the shell shows. The host creates a screen with the navigation, the
// state it saved when it was last covered, and its route's arguments, each declared by the screen
// as a required property (`requestId` as decimal text, since a JavaScript number rounds ids past
// 2^53; optional values as null when absent).
Item {
    // The back stack; a screen navigates through it or hands it to its model.
    required property Navigation nav
    // What saveState() returned when this entry was last covered; an empty object at first.
    required property var savedState

    // Reports the end of a screen that ends a flow (sign-in, onboarding); the shell decides where
    // the user goes next.
    signal done(var result)

    // Asked before the entry is covered: plain values to keep while it is, given back as
    // `savedState` when the entry is on top again.
    function saveState() { return ({}) }

    // Scrolls `flick` so that `item`, laid out in its content, shows whole: an error that appears
    // below the visible part would look as if the press had done nothing.
    function reveal(flick, item) {
        const show = () => {
            if (!item.visible)
                return
            const top = item.mapToItem(flick.contentItem, 0, 0).y
            const bottom = top + item.height
            if (bottom > flick.contentY + flick.height)
                flick.contentY = Math.min(bottom + 16 - flick.height, Math.max(0, flick.contentHeight - flick.height))
            else if (top < flick.contentY)
                flick.contentY = Math.max(0, top - 16)
        }
        // On a busy machine the layout may place the item only after the deferred call has run:
        // once the content takes its new height, the item is shown again where it now stands.
        const afterLayout = () => {
            flick.contentHeightChanged.disconnect(afterLayout)
            show()
        }
        flick.contentHeightChanged.connect(afterLayout)
        Qt.callLater(show)
    }
}
