import QtQuick
import Velmora

// A request's state as coloured text; the label and colour come from the screen model.
VText {
    font.pixelSize: Theme.type.labelLarge.pixelSize
    font.letterSpacing: Theme.type.labelLarge.letterSpacing
    font.weight: 600
    wrapMode: Text.NoWrap
}
