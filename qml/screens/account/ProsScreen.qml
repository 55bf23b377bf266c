import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Professionals near the user, filtered by the failure they help with, each with a call button.
Screen {
    id: root

    readonly property ProsScreenModel model: ProsScreenModel {
        repo: Session.repo
    }

    ListView {
        id: list
        objectName: "pros"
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
                text: Strings.get("my.pros")
                font: Theme.type.headlineSmall
            }
            FailurePicker {
                objectName: "prosFilter"
                visible: root.model.showsFilter
                knowledge: root.model.knowledge
                selected: root.model.filter
                extra: root.model.filterChoices
                label: Strings.get("pros.filter")
                onPicked: (code) => root.model.filter = code
            }
            ErrorLine {
                objectName: "error"
                Layout.fillWidth: true
                text: root.model.error
                failures: root.model.failures
                scrolledIn: list
            }
            SecondaryButton {
                objectName: "retry"
                visible: root.model.retryShown
                busy: root.model.loading
                text: Strings.get("common.retry")
                onClicked: root.model.retry()
            }
            Loading {
                objectName: "loading"
                visible: root.model.spinnerShown
            }
            VText {
                objectName: "empty"
                visible: root.model.empty
                Layout.fillWidth: true
                text: Strings.get("pros.empty")
                color: Theme.muted
            }
            // Keeps the list's spacing between the header and the first card.
            Item {
                implicitHeight: 0
            }
        }

        model: root.model.pros
        delegate: ProCardView {
            width: list.width - 32
            onCall: (phone) => root.model.call(phone)
        }
        // qmllint enable unqualified
    }
}
