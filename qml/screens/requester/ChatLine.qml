import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One line of the assistant chat as a bubble, the driver's at the end; the actions under it.
Item {
    id: line
    // What the line says, and offers under it.
    required property chatLine row
    property bool busy: false
    signal actionTaken(int action)

    implicitHeight: bubble.height + (offered.visible ? offered.height + 6 : 0)

    Rectangle {
        id: bubble
        x: line.row.mine ? line.width - width : 0
        width: Math.min(label.implicitWidth, 320 - 24) + 24
        height: label.implicitHeight + 16
        radius: 14
        color: line.row.mine ? Theme.colors.secondaryContainer : Theme.colors.surfaceVariant

        VText {
            id: label
            objectName: "lineText"
            x: 12
            y: 8
            width: Math.min(implicitWidth, 320 - 24)
            text: line.row.content
            color: line.row.mine ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
        }
    }

    ButtonGroup {
        id: offered
        y: bubble.height + 6
        width: line.width
        visible: line.row.actions.length > 0
        Repeater {
            model: line.row.actions
            // The offer to create a request is filled, the assistant's other actions outlined.
            Loader {
                id: slot
                required property chatLineAction modelData
                required property int index
                sourceComponent: modelData.primary ? filled : outlined

                // Qt 6.4's Loader refuses a bound component, so qmllint cannot follow ids into this one.
                // qmllint disable unqualified
                Component {
                    id: filled
                    PrimaryButton {
                        objectName: "action" + slot.index
                        text: slot.modelData.label
                        enabled: !line.busy
                        onClicked: line.actionTaken(slot.index)
                    }
                }
                // qmllint enable unqualified
                // Qt 6.4's Loader refuses a bound component, so qmllint cannot follow ids into this one.
                // qmllint disable unqualified
                Component {
                    id: outlined
                    SecondaryButton {
                        objectName: "action" + slot.index
                        text: slot.modelData.label
                        enabled: !line.busy
                        onClicked: line.actionTaken(slot.index)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
