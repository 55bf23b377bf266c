#include "ui/screens/requester/CreateRules.h"

#include "geo/Knowledge.h"
#include "model/TextRules.h"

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
    QStringList titles;
    for (const QString& code : codes)
        titles << knowledge.equipmentTitle(code);
    return label + QStringLiteral(": ") + titles.join(QStringLiteral(", "));
}

}  // namespace velmora::ui::screens
