import QtQuick
import QtQuick.Controls.Material
import Velmora

// A round button showing one icon of the set; `text` names it for screen readers. `busy` as
// PrimaryButton's: the spinner takes the icon's place.
ToolButton {
    id: button
    property string iconName
    property color tint: Theme.colors.onSurfaceVariant
    property bool busy: false
    property bool holdsWhileBusy: true

    Accessible.name: text
    Accessible.description: busy ? Strings.get("common.waiting") : ""
    // A hidden one (the back arrow of a first screen) is not there for a screen reader either.
    Accessible.ignored: !visible
    display: AbstractButton.IconOnly
    // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
    focusPolicy: Qt.NoFocus
    implicitWidth: 48
    implicitHeight: 48

    contentItem: Item {
        TablerIcon {
            anchors.centerIn: parent
            width: 24
            height: 24
            visible: !button.busy
            name: button.iconName
            color: button.tint
            opacity: button.enabled ? 1 : 0.38
        }
        ButtonSpinner {
            anchors.centerIn: parent
            host: button
            waiting: button.busy
            holds: button.holdsWhileBusy
            color: button.tint
        }
    }
}
