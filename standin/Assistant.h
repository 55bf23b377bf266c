#pragma once

#include <optional>

#include "standin/ReferenceBase.h"
#include "standin/State.h"

namespace velmora::standin {

// A deterministic keyword assistant: it matches a driver's words against the word stems and phrases of
// each failure type and answers from the reference base. The same text always gives the same answer.
class Assistant {
public:
    explicit Assistant(const ReferenceBase& reference);

    // The best failure type for a text, or none when no stem or phrase of any failure type occurs in it.
    const geo::FailureType* classify(const QString& text, const std::optional<QString>& vehicleType) const;

    model::AiCard assess(const QString& description, const std::optional<QString>& vehicleType) const;
    model::AiCard manualCard(const QString& failureCode, const QList<QString>& equipmentNeeded) const;
    QString draftComment(const model::AiCard& card) const;

    // Takes the driver's answer into the request: the card drops the answered question (and is assessed anew
    // when the answer names the failure better); returns the assistant's reply.
    QString answer(Request& request, const QString& text) const;

    model::ChatMessage greeting() const;
    model::ChatMessage replyTo(const QString& text) const;
    model::ChatMessage replyTo(const model::ChatAction& action) const;

private:
    int score(const geo::FailureType& failure, const QString& normalised) const;
    model::ChatMessage assistantLine(QString content, QList<model::ChatAction> actions = {}) const;
    QString text(QStringView key) const { return reference_.script().text(key); }

    const ReferenceBase& reference_;
};

// Lower case with "ё" folded to "е", so that stems and phrases match however the driver typed.
QString normaliseText(const QString& text);

}  // namespace velmora::standin
