import QtQuick

// Draws a caller's leading Component for one text of a menu or field. The Component is the caller's
// and sees nothing of the menu, so the item it makes reads its text from here, as its parent's
// `entry`.
Loader {
    property string entry
}
