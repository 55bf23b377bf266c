pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// A wrapping row of filter chips without tick marks, one per label; a chip's text wraps when it
// is wider than the row.
//   labels: the texts; selected: the index of the chip that is on, -1 for none;
//   tapped(index): every tap, also of the selected chip.
ButtonGroup {
    id: chips
    property list<string> labels
    property int selected: -1
    signal tapped(int index)

    Repeater {
        model: chips.labels
        FilterChip {
            required property int index
            required property string modelData
            objectName: chips.objectName + index
            text: modelData
            selected: index === chips.selected
            checkMark: false
            onClicked: chips.tapped(index)
        }
    }
}
