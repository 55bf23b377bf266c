pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The professionals near the request once they are called, each with their number to call.
Section {
    id: section
    required property MyRequestScreenModel model

    objectName: "myPros"
    title: Strings.get("my.pros")

    VText {
        Layout.fillWidth: true
        text: Strings.get("my.prosHint")
        color: Theme.muted
    }
    Repeater {
        model: section.model.pros
        RowLayout {
            id: pro
            required property proRow modelData
            required property int index
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                VText {
                    Layout.fillWidth: true
                    text: pro.modelData.name
                    emphasis: true
                }
                VText {
                    Layout.fillWidth: true
                    text: pro.modelData.line
                    color: Theme.muted
                }
            }
            SecondaryButton {
                objectName: "myProCall" + pro.index
                Layout.fillWidth: false
                text: pro.modelData.phone
                onClicked: section.model.dial(pro.modelData.phone)
            }
        }
    }
}
