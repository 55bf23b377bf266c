/*
 * Keeps one assessment as a plain value and pairs each member with its JSON key through describe.
 * Absence shows in three ways: an empty optional, an empty list, or a preset value for moderation
 * and aiLevel. Only the optionals let a reader tell a key that was left out from one that was
 * sent.
 */
#pragma once

#include "model/Enumerations.h"
#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// The assistant's assessment of a request's description; every key may be absent.
struct AiCard {
    std::optional<QString> failureCode{};
    std::optional<Confidence> confidence{};
    // With no optional around it, a missing list and one sent empty look the same; this holds for
    // the other lists too.
    QList<QString> equipmentNeeded{};
    QList<QString> equipmentAlt{};
    std::optional<Urgency> urgency{};
    std::optional<QString> urgencyReason{};
    QList<QString> questions{};
    QList<QString> actionsNow{};
    // A card without this key reads as OK, exactly like one that states it.
    Moderation moderation = Moderation::OK;
    std::optional<QString> title{};
    qint32 aiLevel = 3;

    // An unset optional differs from one holding an empty text, so two cards that would look alike
    // on screen can still compare unequal.
    bool operator==(const AiCard&) const = default;
};

// Every row uses field rather than required, which is what lets an empty object stand for a card
// with all members at their initial values.
constexpr auto describe(RecordTag<AiCard>) {
    using R = AiCard;
    return std::tuple{field("failureCode", &R::failureCode),
                      field("confidence", &R::confidence),
                      field("equipmentNeeded", &R::equipmentNeeded),
                      field("equipmentAlt", &R::equipmentAlt),
                      field("urgency", &R::urgency),
                      field("urgencyReason", &R::urgencyReason),
                      field("questions", &R::questions),
                      field("actionsNow", &R::actionsNow),
                      field("moderation", &R::moderation),
                      field("title", &R::title),
                      field("aiLevel", &R::aiLevel)};
}

}  // namespace velmora::model
