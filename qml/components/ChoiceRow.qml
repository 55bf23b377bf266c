import QtQuick
import QtQuick.Layouts
import Velmora

// One choice among a few labels: a segmented row when every label fits side by side, wrapping
// chips otherwise; the form follows the width as it changes.
//   labels: the texts (not empty); selected: the chosen index; select(index): every tap, also of
//   the chosen label.
Item {
    id: choice
    property list<string> labels
    property int selected: -1
    signal select(int index)

    Layout.fillWidth: true
    implicitWidth: 300
    implicitHeight: fit.segmented ? segments.implicitHeight : chips.implicitHeight

    ChoiceRowFit {
        id: fit
        labels: choice.labels
        font: Theme.type.labelLarge
        availableWidth: choice.width
    }
    SegmentedRow {
        id: segments
        objectName: choice.objectName + "Segments"
        width: parent.width
        visible: fit.segmented
        options: choice.labels
        selectedIndex: choice.selected
        onSelect: index => choice.select(index)
    }
    ChipRow {
        id: chips
        objectName: choice.objectName + "Chip"
        width: parent.width
        visible: !fit.segmented
        labels: choice.labels
        selected: choice.selected
        onTapped: index => choice.select(index)
    }
}
