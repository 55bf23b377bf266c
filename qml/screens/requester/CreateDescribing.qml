pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The describing phase of request creation: what happened, for which vehicle, and the analysis.
ColumnLayout {
    id: phase
    required property CreateScreenModel model
    spacing: 12

    VText {
        Layout.fillWidth: true
        text: Strings.get("create.title")
        font: Theme.type.headlineSmall
    }
    OutlinedField {
        objectName: "description"
        multiLine: true
        placeholder: Strings.get("create.placeholder")
        text: phase.model.text
        onEdited: value => phase.model.text = value
        minLines: 4
    }
    VText {
        Layout.fillWidth: true
        visible: phase.model.fromChat
        text: Strings.get("chat.fromChat")
        color: Theme.muted
        font: Theme.type.bodySmall
    }
    VText {
        Layout.fillWidth: true
        visible: phase.model.vehicleChoices.length > 0
        text: Strings.get("create.vehicle")
        color: Theme.muted
    }
    ButtonGroup {
        visible: phase.model.vehicleChoices.length > 0
        Repeater {
            model: phase.model.vehicleChoices
            FilterChip {
                id: vehicleChip
                required property vehicleChoice modelData
                objectName: "vehicle" + modelData.id
                selected: modelData.selected
                text: modelData.label
                leading: ColorDot { name: vehicleChip.modelData.color }
                onClicked: phase.model.selectVehicle(modelData.id)
            }
        }
    }
    SecondaryButton {
        objectName: "dictate"
        visible: phase.model.speechAvailable
        text: phase.model.listening ? "● …" : "🎤 " + Strings.get("create.voice")
        onClicked: phase.model.toggleDictation()
    }
    PrimaryButton {
        objectName: "analyze"
        enabled: phase.model.canAnalyze
        busy: phase.model.busy
        text: Strings.get(phase.model.busy ? "create.analyzing" : "create.analyze")
        onClicked: phase.model.analyze()
    }
}
