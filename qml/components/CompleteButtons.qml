import QtQuick
import QtQuick.Layouts
import Velmora

// "Helped" and "not helped", sharing one line; reports the verdict (a `Completion.Result`). While
// `busy` (a verdict on its way) the button last pressed shows that it waits; both still take a press.
RowLayout {
    id: buttons
    property bool busy: false
    property int sent: -1
    signal complete(int result)

    Layout.fillWidth: true
    spacing: 8

    function send(result: int) {
        sent = result
        complete(result)
    }

    PrimaryButton {
        objectName: "completeHelped"
        Layout.preferredWidth: 1
        text: Strings.get("my.complete.helped")
        busy: buttons.busy && buttons.sent === Completion.Helped
        holdsWhileBusy: false
        onClicked: buttons.send(Completion.Helped)
    }
    SecondaryButton {
        objectName: "completeNotHelped"
        Layout.preferredWidth: 1
        text: Strings.get("my.complete.notHelped")
        busy: buttons.busy && buttons.sent === Completion.NotHelped
        holdsWhileBusy: false
        onClicked: buttons.send(Completion.NotHelped)
    }
}
