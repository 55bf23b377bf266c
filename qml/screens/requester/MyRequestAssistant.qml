pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The assistant's dialogue about this request, and a question to it.
Section {
    id: section
    required property AssistantSectionModel model

    title: Strings.get("my.assistant")

    Repeater {
        model: section.model.lines
        VText {
            id: line
            required property dialogLine modelData
            Layout.fillWidth: true
            text: line.modelData.text
            color: line.modelData.mine ? Theme.ink(Theme.colors.secondary, Theme.colors) : Theme.colors.onSurface
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        OutlinedField {
            objectName: "myQuestion"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            multiLine: true
            submits: true
            placeholder: Strings.get("my.assistant.placeholder")
            text: section.model.question
            onEdited: value => section.model.question = value
            onSubmitted: section.model.ask()
        }
        PrimaryButton {
            objectName: "myAsk"
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignTop
            text: "→"
            Accessible.name: Strings.get("my.assistant")
            enabled: section.model.canAsk
            onClicked: section.model.ask()
        }
    }
}
