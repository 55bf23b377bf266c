import QtQuick
import QtQuick.Layouts
import Velmora

// The draft phase of request creation: the assistant's card, the answers, reward and photos, then
// publishing or cancelling.
ColumnLayout {
    id: phase
    required property CreateScreenModel model
    spacing: 12

    VText {
        Layout.fillWidth: true
        text: phase.model.card.title
        font: Theme.type.headlineSmall
    }
    VText {
        Layout.fillWidth: true
        text: phase.model.card.quotedDescription
        color: Theme.muted
    }
    VText {
        Layout.fillWidth: true
        visible: phase.model.card.offtopic
        text: Strings.get("create.offtopic")
        color: Theme.colors.error
    }

    Section {
        title: Strings.get("create.manualType")
        VText {
            Layout.fillWidth: true
            visible: phase.model.card.aiUnavailable
            text: Strings.get("create.aiUnavailable")
            color: Theme.colors.error
        }
        FailurePicker {
            objectName: "failure"
            knowledge: phase.model.knowledge
            selected: phase.model.card.failureCode
            vehicleType: phase.model.card.vehicleType
            extra: phase.model.failureExtras
            busy: phase.model.waiting.has(CreateScreenModel.PickFailure)
            onPicked: code => phase.model.pickFailure(code)
        }
        ButtonGroup {
            UrgencyChip { urgency: phase.model.card.urgency }
            Chip {
                visible: phase.model.card.lowConfidence
                text: Strings.get("create.confidence.low")
                color: Theme.warning
            }
        }
        VText {
            Layout.fillWidth: true
            visible: text.length > 0
            text: phase.model.card.equipmentNeededLine
        }
        VText {
            Layout.fillWidth: true
            visible: text.length > 0
            text: phase.model.card.equipmentAltLine
            color: Theme.muted
        }
    }

    StepsSection {
        title: Strings.get("create.actionsNow")
        steps: phase.model.card.actionsNow
    }

    Section {
        visible: phase.model.card.questionLines.length > 0
        title: Strings.get("create.questions")
        Repeater {
            model: phase.model.card.questionLines
            VText {
                required property string modelData
                required property int index
                objectName: "question" + index
                Layout.fillWidth: true
                text: modelData
            }
        }
        OutlinedField {
            objectName: "answer"
            placeholder: phase.model.card.answerPlaceholder
            text: phase.model.answer
            submits: true
            onEdited: value => phase.model.answer = value
            onSubmitted: phase.model.sendAnswer()
        }
        SecondaryButton {
            objectName: "sendAnswer"
            enabled: phase.model.canAnswer
            text: Strings.get("create.answer")
            onClicked: phase.model.sendAnswer()
        }
    }

    Section {
        title: Strings.get("create.reward")
        OutlinedField {
            objectName: "reward"
            placeholder: Strings.get("create.rewardFree")
            text: phase.model.reward
            onEdited: value => phase.model.reward = value
        }
        VText {
            Layout.fillWidth: true
            visible: text.length > 0
            text: phase.model.hint
            color: Theme.muted
        }
    }

    Section {
        title: Strings.get("create.photo")
        SecondaryButton {
            objectName: "addPhoto"
            text: "📷 " + Strings.get("create.photo")
            onClicked: phase.model.addPhoto()
        }
        VText {
            objectName: "photoCount"
            Layout.fillWidth: true
            visible: text.length > 0
            text: phase.model.photoCount
            color: Theme.muted
        }
    }

    PrimaryButton {
        objectName: "publish"
        enabled: !phase.model.busy
        // Qt 6.4's qmllint gives a QStringList none of a script array's methods; the engine does.
        busy: phase.model.pending.has(CreateScreenModel.Publish)
        text: Strings.get("create.publish")
        onClicked: phase.model.publish()
    }
    SecondaryButton {
        objectName: "cancelDraft"
        text: Strings.get("common.cancel")
        busy: phase.model.waiting.has(CreateScreenModel.CancelDraft)
        holdsWhileBusy: false
        onClicked: phase.model.cancelDraft()
    }
}
