import QtQuick
import QtQuick.Controls.Material
import Velmora

// An icon of the set by name, in the surrounding content colour unless given one.
TablerIconPainter {
    color: Material.foreground
}
