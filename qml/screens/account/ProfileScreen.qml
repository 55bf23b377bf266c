import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The user's own page. Nothing shows while nobody is signed in (between sign-out and the shell's
// return to sign-in).
Screen {
    id: root

    readonly property ProfileScreenModel model: ProfileScreenModel {
        repo: Session.repo
        nav: root.nav
        savedState: root.savedState
    }

    function saveState() {
        return root.model.saveState()
    }

    Loader {
        anchors.fill: parent
        active: root.model.present
        sourceComponent: page
    }

    // Qt 6.4's Loader makes its component in a context of its own and refuses a bound one, so
    // the component cannot be bound to this file and qmllint cannot follow the file's ids into it.
    // qmllint disable unqualified
    Component {
        id: page

        Item {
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
                    onTapped: root.forceActiveFocus()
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
                        text: root.model.keychainNotice
                    }
                    Section {
                        title: Strings.get("profile.name")
                        ProfileHeader {
                            model: root.model
                        }
                    }
                    LocationSection {
                        section: root.model.location
                        nav: root.nav
                    }
                    ProSection {
                        section: root.model.pro
                        nav: root.nav
                        scrolledIn: flick
                    }
                    Section {
                        title: Strings.get("profile.notifications")
                        VText {
                            Layout.fillWidth: true
                            visible: root.model.notificationsOk
                            color: Theme.muted
                            text: Strings.get("profile.notificationsOk")
                        }
                        SecondaryButton {
                            objectName: "enableTelegram"
                            visible: root.model.telegramButtonShown
                            text: Strings.get("profile.enableTelegram")
                            busy: root.model.waiting.includes("telegramLink")
                            holdsWhileBusy: false
                            onClicked: root.model.enableTelegram()
                        }
                        VText {
                            Layout.fillWidth: true
                            visible: root.model.enableVkShown
                            color: Theme.muted
                            text: Strings.get("profile.enableVk")
                        }
                        VText {
                            objectName: "pushOn"
                            Layout.fillWidth: true
                            visible: root.model.pushOnShown
                            color: Theme.muted
                            text: Strings.get("profile.push.on")
                        }
                        SecondaryButton {
                            objectName: "enablePush"
                            visible: root.model.pushEnableShown
                            text: Strings.get("profile.push.enable")
                            busy: root.model.waiting.includes("push")
                            holdsWhileBusy: false
                            onClicked: root.model.enablePush()
                        }
                        VText {
                            objectName: "deviceNotificationsOn"
                            Layout.fillWidth: true
                            visible: root.model.deviceNotificationsOn
                            color: Theme.muted
                            text: Strings.get("profile.deviceNotifications.on")
                        }
                        VText {
                            objectName: "notificationsNone"
                            Layout.fillWidth: true
                            visible: root.model.notificationsNone
                            color: Theme.muted
                            text: Strings.get("profile.notificationsNone")
                        }
                    }
                    Section {
                        title: Strings.get("profile.history")
                        ProfileHistory {
                            model: root.model
                            nav: root.nav
                        }
                    }
                    SecondaryButton {
                        objectName: "checklists"
                        text: Strings.get("profile.checklists")
                        onClicked: root.nav.open(Navigation.Checklists)
                    }
                    SecondaryButton {
                        objectName: "pros"
                        text: Strings.get("my.pros")
                        onClicked: root.nav.open(Navigation.Pros)
                    }
                    SecondaryButton {
                        objectName: "logout"
                        text: Strings.get("profile.logout")
                        onClicked: root.model.logout()
                    }
                    TextButton {
                        objectName: "deleteAccount"
                        Layout.alignment: Qt.AlignHCenter
                        color: Theme.colors.error
                        text: Strings.get("profile.delete")
                        busy: root.model.pending.includes("deleteAccount")
                        onClicked: root.model.askDelete()
                    }
                    ErrorLine {
                        objectName: "error"
                        Layout.fillWidth: true
                        text: root.model.error
                        failures: root.model.failures
                        scrolledIn: flick
                    }
                    VText {
                        color: Theme.muted
                        font: Theme.type.labelSmall
                        text: root.model.versionLine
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
                visible: root.model.dirty || root.model.saved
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
                    visible: root.model.saved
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
                    visible: root.model.dirty
                    Accessible.name: Strings.get("profile.save")
                    Accessible.ignored: !visible
                    Material.background: Theme.primary
                    text: "💾"
                    font.pixelSize: 24
                    onClicked: {
                        root.forceActiveFocus()
                        root.model.saveProfile()
                    }
                }
            }

            ConfirmDialog {
                shown: root.model.confirmDelete
                text: Strings.get("profile.delete.confirm")
                ok: Strings.get("common.ok")
                dismiss: Strings.get("common.cancel")
                onDismissed: root.model.dismissDelete()
                onConfirmed: root.model.deleteAccount()
            }
        }
    }
    // qmllint enable unqualified
}
