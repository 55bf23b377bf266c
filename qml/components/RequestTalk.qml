pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora

// The conversation of a request between its requester and its chosen helper. Draws nothing while
// the request has no conversation; read-only once the conversation has closed.
Section {
    id: panel
    required property RequestTalkModel talk
    // The screen's list, where a failure of the conversation is brought into view.
    property Flickable scrolledIn: null

    visible: talk.shown
    title: Strings.get("talk.title")

    // A bubble that a press sends, or one that arrives, grows the list above the quick replies and
    // the input: while the pointer is over a conversation under way they stay where they are. One
    // that only appeared under a still pointer has nothing there yet that the user aimed at.
    HoverHandler {
        id: pointer
    }
    PlaceKeeper {
        target: quickReplies
        active: pointer.hovered && (!panel.talk.empty || panel.talk.sending || panel.talk.quickSending.length > 0)
    }

    VText {
        Layout.fillWidth: true
        visible: panel.talk.empty
        text: Strings.get("talk.empty")
        color: Theme.muted
    }
    Repeater {
        model: panel.talk.bubbles
        Item {
            id: entry
            required property talkBubble row
            required property int index
            Layout.fillWidth: true
            implicitHeight: bubble.height

            Rectangle {
                id: bubble
                x: entry.row.mine ? entry.width - width : 0
                width: bubbleText.width + 24
                height: bubbleText.implicitHeight + 16
                radius: 14
                color: entry.row.mine ? Theme.colors.primaryContainer : Theme.colors.surfaceVariant

                VText {
                    id: bubbleText
                    objectName: "talkBubble" + entry.index
                    x: 12
                    y: 8
                    width: Math.min(implicitWidth, 280, entry.width - 24)
                    text: entry.row.text
                    color: entry.row.mine ? Theme.colors.onPrimaryContainer : Theme.colors.onSurfaceVariant
                }
            }
        }
    }
    VText {
        objectName: "talkClosed"
        Layout.fillWidth: true
        visible: !panel.talk.open
        text: Strings.get("talk.closed")
        color: Theme.muted
    }
    ButtonGroup {
        id: quickReplies
        visible: panel.talk.open
        Repeater {
            model: panel.talk.quickReplies
            // An assist chip: the outlined chip that acts at once.
            FilterChip {
                required property string modelData
                required property int index
                objectName: "talkQuick" + index
                Accessible.name: modelData
                text: modelData
                // Only this reply waits for itself: a typed message or another reply on its way holds nothing up.
                enabled: !busy
                busy: panel.talk.quickSending.includes(modelData)
                onClicked: panel.talk.sendQuick(modelData)
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: panel.talk.open
        spacing: 6

        OutlinedField {
            objectName: "talkInput"
            Layout.fillWidth: true
            multiLine: true
            submits: true
            placeholder: Strings.get("talk.placeholder")
            text: panel.talk.text
            onEdited: value => panel.talk.edit(value)
            onSubmitted: panel.talk.send()
        }
        IconButton {
            objectName: "talkMic"
            visible: panel.talk.speechAvailable
            iconName: "microphone"
            text: Strings.get("create.voice")  // the table's words for dictating and sending name the icons
            tint: panel.talk.listening ? Theme.colors.primary : Theme.muted
            onClicked: panel.talk.toggleListening()
        }
        IconButton {
            objectName: "talkSend"
            iconName: "send"
            text: Strings.get("pro.send")
            tint: Theme.colors.primary
            enabled: panel.talk.canSend
            busy: panel.talk.sending
            onClicked: panel.talk.send()
        }
    }
    TextButton {
        objectName: "talkReport"
        visible: panel.talk.open
        text: Strings.get("talk.report")
        busy: panel.talk.reporting
        holdsWhileBusy: false
        onClicked: panel.talk.reportQuestion.ask()
    }
    ConfirmDialog {
        question: panel.talk.reportQuestion
        text: Strings.get("talk.report.confirm")
        ok: Strings.get("talk.report")
        dismiss: Strings.get("common.back")
        onConfirmed: panel.talk.report()
    }
    ErrorLine {
        objectName: "talkError"
        Layout.fillWidth: true
        visible: panel.talk.open && text.length > 0
        text: panel.talk.error
        failures: panel.talk.failures
        scrolledIn: panel.scrolledIn
    }
}
