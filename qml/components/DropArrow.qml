import QtQuick
import Velmora

// The arrow of a dropdown field, turned over while its menu is open.
TablerIcon {
    property bool open: false
    name: "chevron-down"
    width: 24
    height: 24
    color: Theme.colors.onSurfaceVariant
    rotation: open ? 180 : 0
}
