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
        enabled: !block.model.pending.includes("review")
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
