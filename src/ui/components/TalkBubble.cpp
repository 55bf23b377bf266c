#include "ui/components/TalkBubble.h"

#include "ui/components/ShownText.h"

namespace velmora::ui::components {

QList<TalkBubble> talkBubbles(const QList<model::RequestMessageDto>& messages) {
    shown::ScreenGlyphs glyphs;
    QList<TalkBubble> rows(messages.size());
    for (qsizetype i = messages.size() - 1; i >= 0; --i) {
        const model::RequestMessageDto& message = messages[i];
        const QString text =
            message.text ? shown::bounded(*message.text, shown::kParagraph, glyphs) : QStringLiteral("…");
        rows[i] = {message.id, text, message.mine};
    }
    return rows;
}

}  // namespace velmora::ui::components
