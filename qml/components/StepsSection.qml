import QtQuick
import QtQuick.Layouts
import Velmora

// Numbered steps that fold after three; nothing at all for an empty list.
Section {
    id: section
    property list<string> steps

    visible: steps.length > 0

    StepsFold {
        id: fold
        steps: section.steps
    }
    Repeater {
        model: fold.shown
        VText {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
        }
    }
    TextButton {
        objectName: "stepsMore"
        visible: fold.moreLabel.length > 0
        text: fold.moreLabel
        onClicked: fold.unfold()
    }
}
