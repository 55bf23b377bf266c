import QtQuick
import Velmora

// A request's state as plain text in the state's colour, as it reads in this scheme; the label and
// colour come from the screen model.
VText {
    id: badge
    property color hue: Theme.colors.secondary

    typeStyle: Theme.type.labelLarge
    emphasis: true
    wrapMode: Text.NoWrap
    color: Theme.ink(badge.hue, Theme.colors)
}
