import QtQuick
import QtQuick.Layouts
import Velmora

// The avatar with its actions, the name and phone fields (each saves when it is left) and the
// user's statistics.
ColumnLayout {
    id: header
    required property ProfileScreenModel model

    Layout.fillWidth: true
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Avatar {
            url: header.model.avatarUrl
            name: header.model.displayName
            size: 72
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            ButtonGroup {
                SecondaryButton {
                    objectName: "avatarChange"
                    Layout.fillWidth: false
                    text: header.model.avatarButtonLabel
                    onClicked: header.model.changeAvatar()
                }
                TextButton {
                    objectName: "avatarDelete"
                    visible: header.model.avatarDeleteShown
                    text: Strings.get("profile.avatar.delete")
                    onClicked: header.model.deleteAvatar()
                }
            }
            VText {
                Layout.fillWidth: true
                font: Theme.type.bodySmall
                color: Theme.muted
                text: Strings.get("profile.avatar.hint")
            }
        }
    }
    OutlinedField {
        objectName: "profileName"
        label: Strings.get("profile.name")
        text: header.model.name
        onEdited: value => header.model.editName(value)
        onFocusedChanged: if (!focused) header.model.fieldLeft()
    }
    OutlinedField {
        objectName: "profilePhone"
        label: Strings.get("profile.phone")
        text: header.model.phone
        onEdited: value => header.model.editPhone(value)
        onFocusedChanged: if (!focused) header.model.fieldLeft()
    }
    VText {
        Layout.fillWidth: true
        font: Theme.type.bodySmall
        color: Theme.muted
        text: Strings.get("profile.phoneHint")
    }
    VText {
        objectName: "stats"
        Layout.fillWidth: true
        color: Theme.muted
        text: header.model.statsLine
    }
}
