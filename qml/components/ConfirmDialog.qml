import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Velmora

// A yes/no question without a title, shown while its model's `question` is asked (the harness's
// fixtures, which have no model, set `shown` instead). The confirm button reports dismissed() and
// then confirmed(); the dismiss button, a tap outside or Escape report dismissed() alone. A dismissal
// closes the question, which takes the dialog away there and then: the answer is reported from here,
// which stays, so confirmed() still reaches the caller after it.
Item {
    id: confirm
    property Question question: null
    property bool shown: confirm.question !== null && confirm.question.asked
    property string text
    property string ok
    property string dismiss
    // While false the confirm button takes no press (a question that must not be answered by accident).
    property bool okEnabled: true
    signal dismissed
    signal confirmed

    function answer(yes) {
        if (confirm.question)
            confirm.question.dismiss()
        dismissed()
        if (yes)
            confirmed()
    }

    // Made only while asked, and new each time: a question answered is never shown again by itself.
    // Made from its file with the question as its required property, as a screen is: Qt 6.4's
    // Loader refuses a component bound to this file, and an unbound one hides its types from qmllint.
    Loader {
        active: confirm.shown
        Component.onCompleted: setSource("ConfirmQuestion.qml", { question: confirm })
    }
}
