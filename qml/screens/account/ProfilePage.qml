import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The user's own page, shown while someone is signed in: the name, location and pro sections, the
// notifications, the history, and the account's actions, with the save bar below.
Item {
    id: page
    required property ProfileScreenModel model
    required property Navigation nav
    // How far down the page is scrolled, kept while the screen is covered.
    readonly property real scrolled: memory.position

    // Back from the checklists or a picker, the page is where the user left it, so that what was
    // under the pointer still is.
    ScrollMemory {
        id: memory
        list: flick
        savedPosition: page.model.scrolled
    }

    Flickable {
        id: flick
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: saveBar.top
        contentHeight: column.implicitHeight + 32 + 72
        clip: true

        // A tap that no control takes clears the focus, so a field being edited saves.
        TapHandler {
            onTapped: page.forceActiveFocus()
        }

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            VText {
                font: Theme.type.headlineSmall
                text: Strings.get("profile.title")
            }
            VText {
                objectName: "keychainNotice"
                Layout.fillWidth: true
                visible: text.length > 0
                color: Theme.colors.error
                text: page.model.keychainNotice
            }
            Section {
                title: Strings.get("profile.name")
                ProfileHeader {
                    model: page.model
                }
            }
            LocationSection {
                section: page.model.location
                nav: page.nav
            }
            ProSection {
                section: page.model.pro
                nav: page.nav
                scrolledIn: flick
            }
            Section {
                title: Strings.get("profile.notifications")
                VText {
                    Layout.fillWidth: true
                    visible: page.model.notificationsOk
                    color: Theme.muted
                    text: Strings.get("profile.notificationsOk")
                }
                SecondaryButton {
                    objectName: "enableTelegram"
                    visible: page.model.telegramButtonShown
                    text: Strings.get("profile.enableTelegram")
                    busy: page.model.waiting.has(ProfileScreenModel.TelegramLink)
                    holdsWhileBusy: false
                    onClicked: page.model.enableTelegram()
                }
                VText {
                    Layout.fillWidth: true
                    visible: page.model.enableVkShown
                    color: Theme.muted
                    text: Strings.get("profile.enableVk")
                }
                VText {
                    objectName: "pushOn"
                    Layout.fillWidth: true
                    visible: page.model.pushOnShown
                    color: Theme.muted
                    text: Strings.get("profile.push.on")
                }
                SecondaryButton {
                    objectName: "enablePush"
                    visible: page.model.pushEnableShown
                    text: Strings.get("profile.push.enable")
                    busy: page.model.waiting.has(ProfileScreenModel.Push)
                    holdsWhileBusy: false
                    onClicked: page.model.enablePush()
                }
                VText {
                    objectName: "deviceNotificationsOn"
                    Layout.fillWidth: true
                    visible: page.model.deviceNotificationsOn
                    color: Theme.muted
                    text: Strings.get("profile.deviceNotifications.on")
                }
                VText {
                    objectName: "notificationsNone"
                    Layout.fillWidth: true
                    visible: page.model.notificationsNone
                    color: Theme.muted
                    text: Strings.get("profile.notificationsNone")
                }
            }
            Section {
                title: Strings.get("profile.history")
                ProfileHistory {
                    model: page.model
                    nav: page.nav
                }
            }
            SecondaryButton {
                objectName: "checklists"
                text: Strings.get("profile.checklists")
                onClicked: page.nav.open(Navigation.Checklists)
            }
            SecondaryButton {
                objectName: "pros"
                text: Strings.get("my.pros")
                onClicked: page.nav.open(Navigation.Pros)
            }
            SecondaryButton {
                objectName: "logout"
                text: Strings.get("profile.logout")
                onClicked: page.model.logout()
            }
            TextButton {
                objectName: "deleteAccount"
                Layout.alignment: Qt.AlignHCenter
                color: Theme.colors.error
                text: Strings.get("profile.delete")
                busy: page.model.pending.has(ProfileScreenModel.DeleteAccount)
                holdsWhileBusy: false
                onClicked: page.model.deleteQuestion.ask()
            }
            ErrorLine {
                objectName: "error"
                Layout.fillWidth: true
                text: page.model.error
                failures: page.model.failures
                scrolledIn: flick
            }
            VText {
                color: Theme.muted
                font: Theme.type.labelSmall
                text: page.model.versionLine
            }
        }
    }

    // Below the page, never over it: the save button covers no text, and the saved notice
    // shows in view wherever the user has scrolled to (the edits it confirms may be far
    // above the foot of the page).
    Rectangle {
        id: saveBar
        objectName: "saveBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: page.model.dirty || page.model.saved
        height: visible ? 56 + 2 * 12 : 0
        color: Theme.colors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.colors.outlineVariant
        }
        VText {
            objectName: "saved"
            anchors.left: parent.left
            anchors.right: saveProfile.left
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: page.model.saved
            color: Theme.success
            text: Strings.get("profile.saved")
        }
        RoundButton {
            id: saveProfile
            objectName: "saveProfile"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 56
            height: 56
            visible: page.model.dirty
            Accessible.name: Strings.get("profile.save")
            Accessible.ignored: !visible
            Material.background: Theme.primary
            text: "💾"
            font.pixelSize: 24
            onClicked: {
                page.forceActiveFocus()
                page.model.saveProfile()
            }
        }
    }

    ConfirmDialog {
        question: page.model.deleteQuestion
        text: Strings.get("profile.delete.confirm")
        ok: Strings.get("profile.delete")
        dismiss: Strings.get("common.cancel")
        onConfirmed: page.model.deleteAccount()
    }
}
