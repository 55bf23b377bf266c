import QtQuick
import QtQuick.Layouts
import Velmora

// The request has ended: the chosen helper's review of a done request, or how it ended.
ColumnLayout {
    id: block
    required property HelperRequestScreenModel model
    readonly property helperCard card: model.card

    Layout.fillWidth: true
    spacing: 8

    ReviewSection {
        visible: block.card.showReview
        form: block.model.reviewForm
        // Qt 6.4's qmllint gives a QStringList none of a script array's methods; the engine does.
        busy: block.model.pending.has(HelperRequestScreenModel.Review)
        onSend: (score, comment) => block.model.review(score, comment)
    }
    VText {
        objectName: "closingLine"
        Layout.fillWidth: true
        visible: !block.card.showReview
        text: block.card.closingLine
        color: Theme.muted
    }
}
