import QtQuick
import QtQuick.Layouts
import Velmora

// Stars, a comment and a send button. Sends 5 stars unless another is pressed, and the comment
// trimmed, or null when nothing is left. Keeps its values after sending. `busy` while the sent
// review is on its way: only the send button waits, and the comment keeps the keyboard. The values
// are the form's: a screen's form keeps them for the user's return to the request.
Section {
    id: section
    signal send(int score, var comment)
    property bool busy: false
    property ReviewForm form: ReviewForm {}

    title: Strings.get("my.review")

    Stars {
        value: section.form.score
        onChange: star => section.form.score = star
    }
    OutlinedField {
        objectName: "reviewComment"
        Layout.fillWidth: true
        multiLine: true
        placeholder: Strings.get("my.review.placeholder")
        text: section.form.comment
        onEdited: value => section.form.comment = value
    }
    PrimaryButton {
        objectName: "reviewSend"
        Layout.fillWidth: false
        busy: section.busy
        text: Strings.get("my.review.send")
        onClicked: section.send(section.form.score, Presentation.reviewComment(section.form.comment))
    }
}
