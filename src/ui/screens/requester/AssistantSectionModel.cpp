/*
 * Keeps the dialogue and the typed question, and on ask() hands the trimmed question to the
 * callback given at construction. Asking leaves question_ as typed; it changes only through
 * setQuestion().
 */
#include "ui/screens/requester/AssistantSectionModel.h"

#include "model/TextRules.h"
#include "ui/screens/requester/RequestBlocks.h"

namespace velmora::ui::screens {

AssistantSectionModel::AssistantSectionModel(std::function<void(const QString&)> send, QObject* parent)
    : QObject(parent), send_(std::move(send)) {}

void AssistantSectionModel::ask() {
    if (canAsk())
        send_(model::text::trim(question_));
}

void AssistantSectionModel::setDialog(QList<model::AiMessage> dialog) {
    dialog_ = std::move(dialog);
    Q_EMIT dialogChanged();
}

QList<DialogLine> AssistantSectionModel::lines() const { return dialogLines(dialog_); }

void AssistantSectionModel::setQuestion(const QString& question) {
    // Unchanged text emits nothing, so a bound field writing back what it has just read does not
    // set off another round of updates.
    if (question == question_)
        return;
    question_ = question;
    Q_EMIT questionChanged();
}

bool AssistantSectionModel::canAsk() const { return !model::text::trim(question_).isEmpty(); }

}  // namespace velmora::ui::screens
