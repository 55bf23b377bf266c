import QtQuick
import QtQuick.Layouts
import Velmora

// "Helped" and "not helped", sharing one line; reports the outcome's wire value. While `busy` (an
// outcome on its way) the button last pressed shows that it waits; both still take a press.
RowLayout {
    id: buttons
    property bool busy: false
    property string sent
    signal complete(string outcome)

    Layout.fillWidth: true
    spacing: 8

    function send(outcome) {
        sent = outcome
        complete(outcome)
    }

    PrimaryButton {
        objectName: "completeHelped"
        Layout.preferredWidth: 1
        text: Strings.get("my.complete.helped")
        busy: buttons.busy && buttons.sent === "helped"
        holdsWhileBusy: false
        onClicked: buttons.send("helped")
    }
    SecondaryButton {
        objectName: "completeNotHelped"
        Layout.preferredWidth: 1
        text: Strings.get("my.complete.notHelped")
        busy: buttons.busy && buttons.sent === "not_helped"
        holdsWhileBusy: false
        onClicked: buttons.send("not_helped")
    }
}
