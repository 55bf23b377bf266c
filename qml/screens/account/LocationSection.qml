import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The profile's presence block: a tab each for streaming, home and a temporary point.
Section {
    id: block
    required property LocationSectionModel section
    required property Navigation nav

    title: Strings.get("presence.title")

    ChoiceRow {
        objectName: "presenceTabs"
        // Qt 6.4's qmllint takes QStringList and list<string> for two types; they are one.
        labels: block.section.tabs
        selected: block.section.seg
        onSelect: index => block.section.chooseTab(index)
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        VText {
            objectName: "presenceStatus"
            Layout.fillWidth: true
            font: Theme.type.bodySmall
            color: Theme.muted
            text: block.section.status
        }
        // What the user just chose is on its way; the status says the service's word once it answers.
        BusyIndicator {
            objectName: "presenceSaving"
            visible: block.section.saving
            running: visible
            implicitWidth: 20
            implicitHeight: 20
            padding: 0
            Material.accent: Theme.colors.primary
            Accessible.name: Strings.get("common.waiting")
            Accessible.ignored: !visible
        }
    }
    VText {
        Layout.fillWidth: true
        visible: block.section.noSkills
        font: Theme.type.bodySmall
        color: Theme.warning
        text: Strings.get("presence.noSkills")
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.colors.outlineVariant
    }

    // Streaming
    ColumnLayout {
        Layout.fillWidth: true
        visible: block.section.seg === 0
        spacing: 8
        VText {
            Layout.fillWidth: true
            font: Theme.type.bodySmall
            color: Theme.muted
            text: block.section.streamDescription
        }
        ChipRow {
            objectName: "interval"
            spacing: 6
            // Qt 6.4's qmllint takes QStringList and list<string> for two types; they are one.
            labels: block.section.intervalLabels
            selected: block.section.intervalIndex
            onTapped: index => block.section.chooseIntervalAt(index)
        }
        VText {
            Layout.fillWidth: true
            visible: block.section.batteryWarning
            font: Theme.type.bodySmall
            color: Theme.warning
            text: Strings.get("presence.stream.warning")
        }
        PrimaryButton {
            objectName: "streamOn"
            visible: block.section.streamOnShown
            text: Strings.get("presence.stream.on")
            onClicked: block.section.turnStreamOn()
        }
    }

    // Home. A positioner too: shown only once its tab is chosen, a layout of Qt 6.4 kept the sizes
    // of its hidden pass and drew the switch below its own line, over what follows.
    Column {
        id: home
        Layout.fillWidth: true
        visible: block.section.seg === 1
        spacing: 8
        VText {
            width: home.width
            font: Theme.type.bodySmall
            color: Theme.muted
            text: Strings.get("presence.home.desc")
        }
        SecondaryButton {
            objectName: "homePick"
            width: home.width
            text: block.section.homeButtonLabel
            onClicked: block.section.pickHome(block.nav)
        }
        Item {
            width: home.width
            height: Math.max(receiveLabel.implicitHeight, homeSwitch.implicitHeight)
            VText {
                id: receiveLabel
                anchors.left: parent.left
                anchors.right: homeSwitch.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: Strings.get("presence.home.receive")
            }
            Switch {
                id: homeSwitch
                objectName: "homeSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: Strings.get("presence.home.receive")
                Accessible.ignored: !visible
                checked: block.section.homeReceiving
                enabled: block.section.homeSwitchEnabled
                onToggled: {
                    block.section.setHomeReceiving(checked)
                    checked = Qt.binding(() => block.section.homeReceiving)
                }
            }
        }
        VText {
            width: home.width
            visible: block.section.homeNotSet
            font: Theme.type.bodySmall
            color: Theme.muted
            text: Strings.get("presence.home.notSet")
        }
    }

    // Temporary point. A positioner, not a layout: the wheels are built anew inside it, and a
    // layout of Qt 6.4 keeps the sizes it gave before that.
    Column {
        id: here
        Layout.fillWidth: true
        visible: block.section.seg === 2
        spacing: 8
        VText {
            width: here.width
            font: Theme.type.bodySmall
            color: Theme.muted
            text: Strings.get("presence.here.desc")
        }
        Button {
            id: countdown
            objectName: "countdown"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: block.section.countdownShown
            Accessible.ignored: !visible
            flat: true
            text: block.section.countdownLabel
            onClicked: block.section.editDuration()
            contentItem: VText {
                text: countdown.text
                typeStyle: Theme.type.titleLarge
                emphasis: true
                color: Theme.ink(Theme.colors.primary, Theme.colors)
                horizontalAlignment: Text.AlignHCenter
            }
        }
        VText {
            width: here.width
            visible: !block.section.countdownShown
            font: Theme.type.bodySmall
            color: Theme.muted
            text: Strings.get("presence.here.duration")
        }
        // Built anew for each session, so the wheels start from values set from outside. Made from
        // their file with the section as their required property, as a screen is: Qt 6.4's Loader
        // refuses a component bound to this file, and an unbound one hides its types from qmllint.
        Loader {
            readonly property int session: block.section.wheelSession
            width: here.width
            visible: !block.section.countdownShown
            Component.onCompleted: setSource("PresenceWheels.qml", { section: block.section })
            onSessionChanged: {
                active = false
                active = true
            }
        }
        VText {
            objectName: "durationTotal"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !block.section.countdownShown
            text: block.section.totalLabel
            wrapMode: Text.NoWrap
            typeStyle: Theme.type.titleLarge
            emphasis: true
        }
        PrimaryButton {
            objectName: "applyDuration"
            width: here.width
            visible: block.section.applyShown && !block.section.countdownShown
            text: Strings.get("presence.here.apply")
            onClicked: block.section.applyDuration()
        }
        SecondaryButton {
            objectName: "herePick"
            width: here.width
            text: Strings.get("presence.here.pick")
            onClicked: block.section.pickHere(block.nav)
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.colors.outlineVariant
    }
    SecondaryButton {
        objectName: "presenceOff"
        enabled: block.section.offEnabled
        text: Strings.get("presence.off")
        onClicked: block.section.offQuestion.ask()
    }
    ConfirmDialog {
        question: block.section.offQuestion
        text: Strings.get("presence.off.confirm")
        ok: Strings.get("presence.off")
        dismiss: Strings.get("common.cancel")
        onConfirmed: block.section.turnOff()
    }
}
