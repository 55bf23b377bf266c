import QtQuick
import QtQuick.Layouts
import Velmora

// The chosen helper's trip: reaching the driver, then the meet code on the way, or photos and
// completion once met.
ColumnLayout {
    id: block
    required property HelperRequestScreenModel model
    readonly property helperCard card: model.card

    Layout.fillWidth: true
    spacing: 8

    Section {
        objectName: "tripSection"
        title: Strings.get("helper.chosen")
        ButtonGroup {
            SecondaryButton {
                objectName: "call"
                visible: block.card.canCall
                text: Strings.get("my.call")
                onClicked: block.model.call()
            }
            SecondaryButton {
                objectName: "telegram"
                visible: block.card.canWriteTelegram
                text: Strings.get("my.telegram")
                onClicked: block.model.writeTelegram()
            }
            SecondaryButton {
                objectName: "route"
                text: Strings.get("helper.route")
                onClicked: block.model.openRoute()
            }
        }
    }

    ColumnLayout {
        visible: !block.card.confirmed
        Layout.fillWidth: true
        spacing: 8
        OutlinedField {
            objectName: "meetCode"
            Layout.fillWidth: true
            placeholder: Strings.get("helper.enterCode")
            text: block.model.code
            submits: true
            onEdited: value => block.model.editCode(value)
            onSubmitted: block.model.confirmCode()
        }
        PrimaryButton {
            objectName: "confirmCode"
            Layout.fillWidth: true
            enabled: block.model.canConfirm
            text: Strings.get("helper.confirm")
            onClicked: block.model.confirmCode()
        }
        SecondaryButton {
            objectName: "cancelTrip"
            Layout.fillWidth: true
            text: Strings.get("helper.cancelTrip")
            busy: block.model.waiting.has(HelperRequestScreenModel.Withdraw)
            holdsWhileBusy: false
            onClicked: block.model.cancelTripQuestion.ask()
        }
        ConfirmDialog {
            question: block.model.cancelTripQuestion
            text: Strings.get("helper.cancelTrip.confirm")
            ok: Strings.get("helper.cancelTrip")
            dismiss: Strings.get("common.back")
            onConfirmed: block.model.cancelTrip()
        }
    }

    ColumnLayout {
        visible: block.card.confirmed
        Layout.fillWidth: true
        spacing: 8
        ButtonGroup {
            SecondaryButton {
                objectName: "photoBefore"
                text: "📷 " + Strings.get("helper.photoBefore")
                onClicked: block.model.addPhotoBefore()
            }
            SecondaryButton {
                objectName: "photoAfter"
                text: "📷 " + Strings.get("helper.photoAfter")
                onClicked: block.model.addPhotoAfter()
            }
        }
        VText {
            objectName: "photosArrived"
            Layout.fillWidth: true
            visible: text.length > 0
            text: block.model.photosLine
            color: Theme.muted
        }
        VText {
            Layout.fillWidth: true
            visible: block.card.completedByMe
            text: Strings.get("my.waitOther")
            color: Theme.muted
        }
        CompleteButtons {
            visible: !block.card.completedByMe
            busy: block.model.waiting.has(HelperRequestScreenModel.Complete)
            onComplete: result => block.model.complete(result)
        }
    }
}
