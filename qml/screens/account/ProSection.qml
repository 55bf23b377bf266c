import QtQuick
import QtQuick.Layouts
import Velmora

// The profile's block for applying as a professional: the state of the application, or the form.
Section {
    id: block
    required property ProSectionModel section
    required property Navigation nav
    // The screen's list, where a failure of the application is brought into view.
    property Flickable scrolledIn: null

    title: Strings.get("pro.title")

    VText {
        objectName: "proConnected"
        Layout.fillWidth: true
        visible: block.section.block === ProBlock.Connected
        color: Theme.muted
        text: block.section.connectedText
    }
    VText {
        objectName: "proPending"
        Layout.fillWidth: true
        visible: block.section.block === ProBlock.Pending
        color: Theme.muted
        text: Strings.get("pro.pending")
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: block.section.block === ProBlock.Form
        spacing: 8
        OutlinedField {
            objectName: "proName"
            label: Strings.get("pro.name")
            text: block.section.name
            onEdited: value => block.section.name = value
        }
        VText {
            Layout.fillWidth: true
            color: Theme.muted
            text: Strings.get("pro.kind")
        }
        ChipRow {
            objectName: "proKind"
            // Qt 6.4's qmllint takes QStringList and list<string> for two types; they are one.
            labels: block.section.kindLabels
            selected: block.section.kindIndex
            onTapped: index => block.section.chooseKindAt(index)
        }
        OutlinedField {
            objectName: "proPhone"
            label: Strings.get("pro.phone")
            inputMethodHints: Qt.ImhDialableCharactersOnly
            text: block.section.phone
            onEdited: value => block.section.phone = value
        }
        SecondaryButton {
            objectName: "proPoint"
            text: block.section.pointLabel
            onClicked: block.section.pickBase(block.nav)
        }
        OutlinedField {
            objectName: "proNote"
            label: Strings.get("pro.note")
            multiLine: true
            text: block.section.note
            onEdited: value => block.section.note = value
        }
        PrimaryButton {
            objectName: "proSend"
            busy: block.section.sending
            text: Strings.get("pro.send")
            onClicked: block.section.send()
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: block.section.block === ProBlock.Invitation
        spacing: 8
        VText {
            Layout.fillWidth: true
            color: Theme.muted
            text: block.section.invitationText
        }
        SecondaryButton {
            objectName: "proApply"
            text: Strings.get("pro.apply")
            onClicked: block.section.openForm()
        }
    }
    ErrorLine {
        objectName: "proError"
        Layout.fillWidth: true
        text: block.section.error
        failures: block.section.failures
        scrolledIn: block.scrolledIn
    }
}
