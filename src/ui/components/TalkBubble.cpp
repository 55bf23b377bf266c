/*
 * Turns messages into bubbles that keep the messages' order, even though their texts are bounded
 * starting from the last.
 */
#include "ui/components/TalkBubble.h"

#include "ui/components/ShownRows.h"

namespace velmora::ui::components {

QList<TalkBubble> talkBubbles(const QList<model::RequestMessageDto>& messages) {
    return shownRows(
        messages, ReadFrom::Bottom, [](const model::RequestMessageDto& message, shown::ScreenGlyphs& glyphs) {
            // A message without text still gets its bubble, showing an ellipsis.
            const QString text =
                message.text ? shown::bounded(*message.text, shown::kParagraph, glyphs) : QStringLiteral("…");
            return TalkBubble{message.id, text, message.mine};
        });
}

}  // namespace velmora::ui::components
