import QtQuick
import QtQuick.Layouts
import Velmora

// The chosen helper: who, in what vehicle, how to reach them, and, while they are on the way, the
// travel time and withdrawing the choice.
Section {
    id: section
    required property MyRequestScreenModel model
    readonly property contactCard card: section.model.contact

    title: Strings.get("my.contact")

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Avatar {
            url: section.card.avatarUrl.length > 0 ? section.card.avatarUrl : null
            name: section.card.name
        }
        ColumnLayout {
            Layout.fillWidth: true
            VText {
                Layout.fillWidth: true
                text: section.card.name
                emphasis: true
            }
            VehicleLine {
                objectName: "contactVehicle"
                Layout.fillWidth: true
                visible: text.length > 0
                colorName: section.card.vehicleColor
                text: section.card.vehicleLine
            }
        }
    }
    ButtonGroup {
        SecondaryButton {
            objectName: "myCall"
            Layout.fillWidth: false
            visible: section.card.canCall
            text: Strings.get("my.call")
            onClicked: section.model.callHelper()
        }
        SecondaryButton {
            objectName: "myTelegram"
            Layout.fillWidth: false
            visible: section.card.canTelegram
            text: Strings.get("my.telegram")
            onClicked: section.model.openTelegram()
        }
        SecondaryButton {
            objectName: "myVk"
            Layout.fillWidth: false
            visible: section.card.canVk
            text: Strings.get("my.vk")
            onClicked: section.model.openVk()
        }
    }
    VText {
        Layout.fillWidth: true
        visible: section.card.trackLine.length > 0
        text: section.card.trackLine
        color: Theme.muted
    }
    SecondaryButton {
        objectName: "myUnchoose"
        Layout.fillWidth: false
        visible: section.model.phase === RequestPhase.Chosen
        text: Strings.get("my.unchoose")
        busy: section.model.waiting.has(MyRequestScreenModel.Unchoose)
        holdsWhileBusy: false
        onClicked: section.model.unchooseQuestion.ask()
    }
    ConfirmDialog {
        question: section.model.unchooseQuestion
        text: Strings.get("my.unchoose.confirm")
        ok: Strings.get("my.unchoose")
        dismiss: Strings.get("common.back")
        onConfirmed: section.model.unchoose()
    }
}
