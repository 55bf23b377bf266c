import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The requester's view of one of their requests. Every block shows by the model's state; the view
// only lays them out.
Screen {
    id: root

    required property string requestId
    readonly property MyRequestScreenModel model: MyRequestScreenModel {
        requestId: root.requestId
        nav: root.nav
        repo: Session.repo
    }
    readonly property int phase: model.phase
    readonly property bool closed: model.closed

    LoadState {
        anchors.centerIn: parent
        width: parent.width
        model: root.model
        failure: root.model.error
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: root.phase !== RequestPhase.Unknown && root.phase !== RequestPhase.Draft
        contentHeight: column.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                VText {
                    Layout.fillWidth: true
                    text: root.model.title
                    font: Theme.type.headlineSmall
                    color: Theme.colors.onSurface
                }
                StateBadge {
                    objectName: "myState"
                    Layout.alignment: Qt.AlignTop
                    text: root.model.stateLabel
                    hue: root.model.stateColor
                }
            }
            Chip {
                visible: root.model.unverified
                Layout.fillWidth: true
                text: Strings.get("my.unverified")
                color: Theme.warning
            }
            // Built once the request is there: the map opens at its point, read only once. Made from
            // its file with the screen's model, as a screen is: Qt 6.4's Loader refuses a component
            // bound to this file, and an unbound one hides its types from qmllint.
            Loader {
                Layout.fillWidth: true
                Layout.preferredHeight: 260
                active: root.phase !== RequestPhase.Unknown
                Component.onCompleted: setSource("RequestMap.qml", { model: root.model })
            }

            // Lifetime of an open request.
            VText {
                Layout.fillWidth: true
                visible: root.model.expiryLine.length > 0
                text: root.model.expiryLine
                color: Theme.muted
            }
            VText {
                Layout.fillWidth: true
                visible: root.model.canExtend
                text: Strings.get("my.extend.hint")
                color: Theme.warning
            }
            PrimaryButton {
                objectName: "myExtend"
                visible: root.model.canExtend
                text: Strings.get("my.extend")
                busy: root.model.waiting.has(MyRequestScreenModel.Extend)
                holdsWhileBusy: false
                onClicked: root.model.extend()
            }
            SecondaryButton {
                objectName: "myCallPros"
                busy: root.model.waiting.has(MyRequestScreenModel.CallPros)
                holdsWhileBusy: false
                visible: root.model.canCallPros
                text: Strings.get("my.callPros")
                onClicked: root.model.callPros()
            }

            MyRequestContact {
                visible: root.model.contact.shown
                model: root.model
            }
            Section {
                visible: root.model.contact.meetCode.length > 0
                title: Strings.get("my.meetCode")
                VText {
                    objectName: "myMeetCode"
                    text: root.model.contact.meetCode
                    typeStyle: Theme.type.code
                    color: Theme.colors.onSurface
                }
                VText {
                    Layout.fillWidth: true
                    text: Strings.get("my.meetCodeHint")
                    color: Theme.muted
                }
            }
            RequestTalk {
                talk: root.model.talk
                scrolledIn: flick
            }
            MyRequestResponses {
                visible: root.phase === RequestPhase.Open
                model: root.model
            }
            MyRequestPros {
                visible: root.model.pros.length > 0
                model: root.model
            }
            Section {
                visible: root.model.showNext
                title: Strings.get("my.next")
                ButtonGroup {
                    SecondaryButton {
                        objectName: "myCall112"
                        Layout.fillWidth: false
                        text: Strings.get("my.call112")
                        onClicked: root.model.dial("112")
                    }
                    SecondaryButton {
                        objectName: "myChecklists"
                        Layout.fillWidth: false
                        text: Strings.get("profile.checklists")
                        onClicked: root.model.openChecklists()
                    }
                }
            }

            // The closed branch.
            VText {
                objectName: "myClosedLine"
                Layout.fillWidth: true
                visible: root.closed
                text: root.model.closedLine
                color: Theme.muted
            }
            ReviewSection {
                visible: root.model.showReview
                form: root.model.reviewForm
                busy: root.model.pending.has(MyRequestScreenModel.Review)
                onSend: (score, comment) => root.model.review(score, comment)
            }
            SecondaryButton {
                objectName: "myBackToMap"
                visible: root.closed
                text: Strings.get("map.title")
                onClicked: root.model.backToMap()
            }

            // The active branch.
            StepsSection {
                visible: !root.closed && steps.length > 0
                title: Strings.get("create.actionsNow")
                steps: root.model.actionsNow
            }
            MyRequestAssistant {
                visible: !root.closed
                model: root.model.assistant
            }
            SecondaryButton {
                objectName: "mySolvedRemotely"
                visible: root.phase === RequestPhase.Open
                text: Strings.get("my.solvedRemotely")
                busy: root.model.waiting.has(MyRequestScreenModel.SolvedRemotely)
                holdsWhileBusy: false
                onClicked: root.model.solvedRemotely()
            }
            CompleteButtons {
                visible: root.phase === RequestPhase.Confirmed && !root.model.completedByMe
                busy: root.model.waiting.has(MyRequestScreenModel.Complete)
                onComplete: result => root.model.complete(result)
            }
            VText {
                Layout.fillWidth: true
                visible: root.phase === RequestPhase.Confirmed && root.model.completedByMe
                text: Strings.get("my.waitOther")
                color: Theme.muted
            }
            MyRequestCancel {
                visible: root.model.cancellable
                model: root.model.cancellation
                busy: root.model.waiting.has(MyRequestScreenModel.Cancel)
            }
            SecondaryButton {
                objectName: "myShare"
                visible: !root.closed
                text: Strings.get("my.share")
                onClicked: root.model.share()
            }
            ErrorLine {
                objectName: "error"
                Layout.fillWidth: true
                text: root.model.error
                failures: root.model.failures
                scrolledIn: flick
            }
        }
    }
}
