import QtQuick
import QtQuick.Layouts
import Velmora

// "Helped" and "not helped", sharing one line; reports the outcome's wire value.
RowLayout {
    signal complete(string outcome)

    Layout.fillWidth: true
    spacing: 8

    PrimaryButton {
        objectName: "completeHelped"
        Layout.preferredWidth: 1
        text: Strings.get("my.complete.helped")
        onClicked: parent.complete("helped")
    }
    SecondaryButton {
        objectName: "completeNotHelped"
        Layout.preferredWidth: 1
        text: Strings.get("my.complete.notHelped")
        onClicked: parent.complete("not_helped")
    }
}
