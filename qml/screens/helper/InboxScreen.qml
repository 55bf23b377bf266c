import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The requests dispatched to this helper, as cards; a tap opens the helper's view of the request.
Screen {
    id: root

    // A new model each time the tab is entered: that is what refreshes the inbox once per entry.
    readonly property InboxScreenModel model: InboxScreenModel {
        repo: Session.repo
        nav: root.nav
    }

    ListView {
        id: list
        objectName: "inboxList"
        anchors.fill: parent
        clip: true
        topMargin: 16
        bottomMargin: 16
        leftMargin: 16
        rightMargin: 16
        spacing: 8

        // Qt 6.4 refuses a bound header in a list with a delegate, so qmllint cannot follow ids into it.
        // qmllint disable unqualified
        header: ColumnLayout {
            width: list.width - 32
            spacing: 8
            VText {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                text: Strings.get("helper.inbox")
                font: Theme.type.headlineSmall
            }
            VText {
                objectName: "inboxEmpty"
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                visible: root.model.empty
                text: root.model.emptyText
                color: Theme.muted
            }
        }

        model: root.model.items
        delegate: InboxCard {
            width: list.width - 32
            onClicked: root.model.open(key)
        }
        // qmllint enable unqualified
    }
}
