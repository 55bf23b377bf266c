import QtQuick
import QtQuick.Layouts
import Velmora

// Stars, a comment and a send button. Sends 5 stars unless another is pressed, and the comment
// trimmed, or null when nothing is left. Keeps its values after sending. `busy` while the sent
// review is on its way: only the send button waits, and the comment keeps the keyboard.
Section {
    id: section
    signal send(int score, var comment)
    property bool busy: false

    property int score: 5
    property string comment

    title: Strings.get("my.review")

    Stars {
        value: section.score
        onChange: star => section.score = star
    }
    OutlinedField {
        objectName: "reviewComment"
        Layout.fillWidth: true
        multiLine: true
        placeholder: Strings.get("my.review.placeholder")
        text: section.comment
        onEdited: value => section.comment = value
    }
    PrimaryButton {
        objectName: "reviewSend"
        Layout.fillWidth: false
        busy: section.busy
        text: Strings.get("my.review.send")
        onClicked: section.send(section.score, Presentation.reviewComment(section.comment))
    }
}
