#include "ui/screens/requester/CreateRules.h"

#include "geo/Knowledge.h"
#include "model/TextRules.h"
#include "ui/components/ShownText.h"

namespace velmora::ui::screens {

QString chatDescription(const QList<model::ChatMessage>& chat) {
    QStringList lines;
    for (const model::ChatMessage& message : chat) {
        if (message.role == u"user")
            lines << message.content;
    }
    return lines.join(u'\n');
}

bool canAnalyze(QStringView text, bool hasPoint, bool busy) {
    return !busy && hasPoint && model::text::length(model::text::trim(text)) >= 3;
}

QString equipmentLine(const QString& label, const QStringList& codes, const geo::Knowledge& knowledge) {
    if (codes.isEmpty())
        return {};
    namespace shown = components::shown;
    // A code the base does not know shows as itself, and the service may name thousands: the line
    // stops growing once it is past what a paragraph shows.
    QString line = label + QStringLiteral(": ");
    for (qsizetype i = 0; i < codes.size() && line.size() <= 2 * shown::kParagraphChars; ++i)
        line += (i > 0 ? QStringLiteral(", ") : QString()) + shown::line(knowledge.equipmentTitle(codes[i]));
    return shown::paragraph(line);
}

}  // namespace velmora::ui::screens
