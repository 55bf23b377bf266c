import QtQuick
import QtQuick.Layouts
import Velmora

// Next and skip of a step that may be passed over.
ColumnLayout {
    id: buttons
    property string prefix
    // The step's call is on its way.
    property bool busy: false
    signal next()
    signal skip()

    Layout.fillWidth: true
    spacing: 8

    PrimaryButton {
        objectName: buttons.prefix + "Next"
        text: Strings.get("onb.next")
        busy: buttons.busy
        holdsWhileBusy: false
        onClicked: buttons.next()
    }
    SecondaryButton {
        objectName: buttons.prefix + "Skip"
        text: Strings.get("onb.skip")
        onClicked: buttons.skip()
    }
}
