#include "ui/screens/requester/DraftCard.h"

#include "model/DbEnum.h"
#include "strings/Strings.h"
#include "ui/components/ShownText.h"
#include "ui/screens/requester/CreateRules.h"

namespace velmora::ui::screens {

namespace {

QString label(const char* key) { return Strings::get(QString::fromLatin1(key)); }

QList<QString> questionLines(const QStringList& questions) {
    QList<QString> lines;
    for (const QString& question : components::shown::paragraphs(questions))
        lines << QStringLiteral("• ") + question;
    return lines;
}

}  // namespace

DraftCard draftCard(const model::RequestDto& draft, const std::optional<geo::Knowledge>& knowledge) {
    const model::AiCard& ai = draft.aiCard;
    DraftCard card;
    card.title = components::shown::line(ai.title).value_or(label("create.title"));
    card.quotedDescription = u'«' + components::shown::paragraph(draft.description) + u'»';
    card.offtopic = ai.moderation == model::Moderation::OFFTOPIC;
    card.aiUnavailable = ai.aiLevel >= 3;
    card.failureCode = ai.failureCode.value_or(QString());
    card.vehicleType = model::db(draft.vehicle.type);
    card.urgency = ai.urgency ? model::db(*ai.urgency) : QString();
    card.lowConfidence = ai.confidence == model::Confidence::LOW;
    if (knowledge) {
        card.equipmentNeededLine = equipmentLine(label("create.equipmentNeeded"), ai.equipmentNeeded, *knowledge);
        card.equipmentAltLine = equipmentLine(label("create.equipmentAlt"), ai.equipmentAlt, *knowledge);
    }
    card.actionsNow = components::shown::paragraphs(ai.actionsNow);
    card.questionLines = questionLines(ai.questions);
    if (!ai.questions.isEmpty())
        card.answerPlaceholder = components::shown::line(ai.questions.first());
    return card;
}

}  // namespace velmora::ui::screens
