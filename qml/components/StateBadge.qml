import QtQuick
import Velmora

// A request's state as a chip in the state's colour; the label and colour come from the screen model.
Chip {}
