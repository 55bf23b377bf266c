/*
 * Matches a free text against the known failures and answers with prepared texts. classify picks
 * the failure with the highest score; assess turns it into a card and replyTo into a chat line
 * with actions. answer moves a request's card forward, first until a failure is recognised and
 * then through its questions. Texts must pass normaliseText before they are scored.
 */
#include "standin/Assistant.h"

namespace velmora::standin {
namespace {

// A full phrase counts as much as three keyword stems, which add one point each.
constexpr int kPhraseWeight = 3;

// A missing vehicle type and an empty type list both mean no restriction.
bool appliesTo(const geo::FailureType& failure, const std::optional<QString>& vehicleType) {
    return !vehicleType || failure.types.isEmpty() || failure.types.contains(*vehicleType);
}

// Six points or more are high, such as two phrases, or one phrase and three stems. Three to five
// are medium, and one or two stems alone are low.
model::Confidence confidenceOf(int score) {
    if (score >= 2 * kPhraseWeight)
        return model::Confidence::HIGH;
    if (score >= kPhraseWeight)
        return model::Confidence::MEDIUM;
    return model::Confidence::LOW;
}

// Each step starts with its own line break, so the result can follow a heading directly, and an
// empty list adds nothing. The step's text is inserted last, so a "%1" inside it is not taken for
// a placeholder.
QString numberedSteps(const QList<QString>& steps) {
    QString text;
    for (qsizetype i = 0; i < steps.size(); ++i)
        text += QStringLiteral("\n%1. %2").arg(i + 1).arg(steps[i]);
    return text;
}

}  // namespace

// Lowering the case first turns the capital "Ё" into "ё", so one replacement covers both.
QString normaliseText(const QString& text) { return text.toLower().replace(u'ё', u'е'); }

Assistant::Assistant(const ReferenceBase& reference) : reference_(reference) {}

// Expects text that is already normalised. A phrase or stem counts once however often it occurs:
// two phrases and one stem give 3 + 3 + 1 = 7.
int Assistant::score(const geo::FailureType& failure, const QString& normalised) const {
    int total = 0;
    for (const QString& phrase : failure.phrases) {
        if (normalised.contains(normaliseText(phrase)))
            total += kPhraseWeight;
    }
    if (const ScriptedFailure* script = reference_.script().failures.find(failure.code)) {
        // Stems are compared as written, unlike the phrases above, so the script has to hold them
        // in lower case and with "е" for "ё".
        for (const QString& stem : script->keywords) {
            if (normalised.contains(stem))
                total += 1;
        }
    }
    return total;
}

// Returns null when no failure scores above zero. On equal scores the earlier failure in the
// knowledge base wins, so its order matters.
const geo::FailureType* Assistant::classify(const QString& text, const std::optional<QString>& vehicleType) const {
    const QString normalised = normaliseText(text);
    const geo::FailureType* best = nullptr;
    int bestScore = 0;
    for (const geo::FailureType& failure : reference_.knowledge().failures) {
        if (!appliesTo(failure, vehicleType))
            continue;
        int value = score(failure, normalised);
        if (value > bestScore) {
            best = &failure;
            bestScore = value;
        }
    }
    return best;
}

// Without a match the card has no failure code and is marked off topic; answer looks for exactly
// these two signs to try again.
model::AiCard Assistant::assess(const QString& description, const std::optional<QString>& vehicleType) const {
    const geo::FailureType* failure = classify(description, vehicleType);
    if (!failure) {
        model::AiCard card;
        card.moderation = Moderation::OFFTOPIC;
        card.confidence = model::Confidence::LOW;
        card.aiLevel = 1;
        return card;
    }
    model::AiCard card = manualCard(failure->code, {});
    // Replaces the high confidence that manualCard sets for a code given outright, so it has to
    // come after that call. classify returns only the failure, hence the second scoring.
    card.confidence = confidenceOf(score(*failure, normaliseText(description)));
    return card;
}

// Builds a card from a failure code alone. An unknown code is kept on the card with a general
// title, and the details that depend on the failure are left unset.
model::AiCard Assistant::manualCard(const QString& failureCode, const QList<QString>& equipmentNeeded) const {
    model::AiCard card;
    card.failureCode = failureCode;
    card.confidence = model::Confidence::HIGH;
    card.equipmentNeeded = equipmentNeeded;
    card.aiLevel = 1;  // below 3: the assistant's analysis is available
    const geo::FailureType* failure = reference_.failure(failureCode);
    if (!failure) {
        card.title = text(u"manual.other");
        return card;
    }
    // Equipment named by the caller wins; an empty list, as assess passes, takes the failure's
    // own.
    if (card.equipmentNeeded.isEmpty())
        card.equipmentNeeded = failure->equipment;
    card.equipmentAlt = failure->alt;
    card.urgency = failure->urgencyHint;
    // The script entry is optional: without it the card has no questions, and answer then reports
    // at once that it is done.
    if (const ScriptedFailure* script = reference_.script().failures.find(failureCode)) {
        if (!script->urgencyReason.isEmpty())
            card.urgencyReason = script->urgencyReason;
        card.questions = script->questions;
    }
    card.actionsNow = failure->selfHelp;
    card.title = failure->title;
    return card;
}

QString Assistant::draftComment(const model::AiCard& card) const {
    if (card.moderation == Moderation::OFFTOPIC)
        return text(u"draft.offtopic");
    return text(u"draft.matched").arg(card.title.value_or(QString()));
}

// Updates the card before choosing the reply, so the card changes even when the closing text is
// returned. Once a failure is known, the content of an answer is not examined; it only removes the
// first question. With three questions, the first answer brings up the second question and the
// third answer ends them.
QString Assistant::answer(Request& request, const QString& answerText) const {
    if (request.card.moderation == Moderation::OFFTOPIC || !request.card.failureCode) {
        // The line break keeps a phrase from matching across the end of the description and the
        // start of the answer. The joined text is not stored, so a later attempt does not see this
        // answer.
        model::AiCard better = assess(request.description + u'\n' + answerText, std::nullopt);
        // The old card stays unless the new text names a failure. A new card starts with all its
        // questions, none of them used up by this answer.
        if (better.failureCode)
            request.card = better;
    } else if (!request.card.questions.isEmpty()) {
        request.card.questions.removeFirst();
    }
    if (model::isActive(request.state))
        return text(u"answer.closed");
    if (request.card.questions.isEmpty())
        return text(u"answer.done");
    return text(u"answer.more").arg(request.card.questions.front());
}

model::ChatMessage Assistant::assistantLine(QString content, QList<model::ChatAction> actions) const {
    model::ChatMessage line;
    line.role = QStringLiteral("assistant");
    line.content = std::move(content);
    line.actions = std::move(actions);
    return line;
}

model::ChatMessage Assistant::greeting() const { return assistantLine(text(u"greeting")); }

// Puts the reply together in reading order: the match, its danger, numbered advice and the offer.
// Danger and advice are left out when the failure has none.
model::ChatMessage Assistant::replyTo(const QString& message) const {
    const geo::FailureType* failure = classify(message, std::nullopt);
    if (!failure)
        return assistantLine(text(u"offtopic"));
    QString content = text(u"matched").arg(failure->title);
    if (failure->danger)
        content += u' ' + text(u"danger").arg(*failure->danger);
    if (!failure->selfHelp.isEmpty())
        content += u'\n' + text(u"advice") + numberedSteps(failure->selfHelp);
    content += u'\n' + text(u"offer");
    // Every action carries the failure code, so the other replyTo can find the failure from the
    // action alone, without the earlier message.
    QList<model::ChatAction> actions{{QStringLiteral("create"), text(u"action.create"), failure->code}};
    if (failure->checklist)
        actions.append({QStringLiteral("checklist"), text(u"action.checklist"), failure->code});
    actions.append({QStringLiteral("safety"), text(u"action.safety"), failure->code});
    return assistantLine(content, actions);
}

// Answers the kinds "safety" and "checklist", with the create action offered again each time. Any
// other kind gets the text for an unknown action and no actions.
model::ChatMessage Assistant::replyTo(const model::ChatAction& action) const {
    QList<model::ChatAction> create{{QStringLiteral("create"), text(u"action.create"), action.failureCode}};
    if (action.kind == u"safety")
        return assistantLine(text(u"safety"), create);
    if (action.kind == u"checklist") {
        const geo::FailureType* failure = action.failureCode ? reference_.failure(*action.failureCode) : nullptr;
        // The code, the failure and its checklist may each be absent; every gap ends in a null
        // pointer and so in the same "none" text.
        const geo::Checklist* checklist =
            failure && failure->checklist ? reference_.checklist(*failure->checklist) : nullptr;
        if (!checklist)
            return assistantLine(text(u"checklist.none"), create);
        return assistantLine(checklist->title + u':' + numberedSteps(checklist->steps), create);
    }
    return assistantLine(text(u"unknownAction"));
}

}  // namespace velmora::standin
