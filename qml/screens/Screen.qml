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
}
