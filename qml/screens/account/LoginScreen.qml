import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Sign-in: Telegram, VK ID, and the test card while the service runs as a test environment.
Screen {
    id: root

    readonly property LoginScreenModel model: LoginScreenModel {
        repo: Session.repo
        onDone: (me) => root.done(me)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: Math.max(column.implicitHeight + 48, height)
        clip: true

        ColumnLayout {
            id: column
            width: flick.width - 48
            x: 24
            y: Math.max(24, (flick.height - implicitHeight) / 2)
            spacing: 14

            VText {
                Layout.alignment: Qt.AlignHCenter
                text: "🚨"
                font.pixelSize: 56
            }
            VText {
                Layout.alignment: Qt.AlignHCenter
                font: Theme.type.headlineSmall
                text: root.model.appName
            }
            VText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                color: Theme.muted
                text: root.model.tagline
            }
            VText {
                objectName: "sessionNotice"
                visible: text.length > 0
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                color: Theme.colors.error
                text: root.model.sessionNotice
            }
            PrimaryButton {
                objectName: "telegram"
                Layout.fillWidth: true
                text: root.model.telegramLabel
                onClicked: root.model.signInTelegram()
            }
            SecondaryButton {
                objectName: "vk"
                visible: root.model.showVk
                Layout.fillWidth: true
                text: root.model.vkLabel
                busy: root.model.waiting.has(LoginScreenModel.Vk)
                holdsWhileBusy: false
                onClicked: root.model.signInVk()
            }
            Pane {
                objectName: "testCard"
                visible: root.model.showTestCard
                Layout.fillWidth: true
                padding: 14
                background: Rectangle {
                    color: "transparent"
                    radius: 12
                    border.color: Theme.colors.outlineVariant
                }
                ColumnLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 8
                    VText {
                        font: Theme.type.titleMedium
                        text: root.model.testTitle
                    }
                    OutlinedField {
                        objectName: "testLogin"
                        label: root.model.loginLabel
                        text: root.model.login
                        onEdited: (value) => root.model.login = value
                    }
                    OutlinedField {
                        objectName: "testSecret"
                        password: true
                        submits: true
                        label: root.model.secretLabel
                        text: root.model.secret
                        onEdited: (value) => root.model.secret = value
                        onSubmitted: root.model.submitTest()
                    }
                    SecondaryButton {
                        objectName: "testSubmit"
                        Layout.fillWidth: true
                        text: root.model.testTitle
                        busy: root.model.waiting.has(LoginScreenModel.Test)
                        holdsWhileBusy: false
                        onClicked: root.model.submitTest()
                    }
                }
            }
            ErrorLine {
                objectName: "error"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.model.error
                failures: root.model.failures
                scrolledIn: flick
            }
            TextButton {
                objectName: "privacy"
                Layout.alignment: Qt.AlignHCenter
                text: root.model.privacyLabel
                onClicked: root.model.openPrivacy()
            }
            VText {
                Layout.alignment: Qt.AlignHCenter
                color: Theme.muted
                font: Theme.type.labelSmall
                text: root.model.versionLine
            }
        }
    }
    // A sign-in link's account, kept only once the user says it is theirs.
    ConfirmDialog {
        question: root.model.accountQuestion
        text: root.model.accountText
        ok: Strings.get("common.ok")
        dismiss: Strings.get("common.cancel")
        okEnabled: root.model.accountAnswerable
        onDismissed: root.model.declineAccount()
        onConfirmed: root.model.confirmAccount()
    }
}
