/*
 * Bounds the display texts of an arriving reference base and answers lookups over it by scanning
 * its lists in stored order. Bounding edits its own by-value copy and hands that back. Lookups
 * leave the base untouched and return copies, so a result stays usable after the base is replaced.
 * Search first narrows the failures by vehicle type, then gathers title hits ahead of phrase hits.
 */
#include "geo/Knowledge.h"

#include "geo/Distinct.h"
#include "model/ShownText.h"
#include "model/TextRules.h"

#include <algorithm>

namespace velmora::geo {

namespace {

bool appliesTo(const FailureType& failure, const std::optional<QString>& vehicleType) {
    // With no vehicle type given every failure passes; with "car", a failure listing only "truck"
    // is dropped and one with an empty list stays.
    return !vehicleType || failure.types.isEmpty() || failure.types.contains(*vehicleType);
}

bool titleContains(const FailureType& failure, const QString& key) {
    return model::text::searchKey(failure.title).contains(key);
}

bool phraseContains(const FailureType& failure, const QString& key) {
    return std::any_of(failure.phrases.begin(), failure.phrases.end(),
                       [&key](const QString& phrase) { return model::text::searchKey(phrase).contains(key); });
}

}  // namespace

Knowledge shownKnowledge(Knowledge base) {
    namespace shown = model::shown;
    for (FailureType& f : base.failures) {
        f.signs = shown::paragraphs(f.signs);
        f.danger = shown::paragraph(f.danger);
        f.selfHelp = shown::paragraphs(f.selfHelp);
    }
    // Each list's titles share what a screen can draw: the tiles and the checklists show them all.
    shown::ScreenGlyphs equipment;
    for (EquipmentItem& item : base.equipment)
        item.title = shown::bounded(item.title, shown::kLine, equipment);
    shown::ScreenGlyphs readiness;
    for (ReadinessItem& item : base.readiness)
        item.title = shown::bounded(item.title, shown::kLine, readiness);
    shown::ScreenGlyphs checklists;
    for (Checklist& checklist : base.checklists) {
        checklist.title = shown::bounded(checklist.title, shown::kLine, checklists);
        checklist.steps = shown::paragraphs(checklist.steps);
    }
    for (RewardHint& reward : base.rewards)
        reward.hint = shown::paragraph(reward.hint);
    return base;
}

std::optional<FailureType> Knowledge::failure(const std::optional<QString>& code) const {
    if (!code)
        return std::nullopt;
    const auto found =
        std::find_if(failures.begin(), failures.end(), [&code](const FailureType& f) { return f.code == *code; });
    return found == failures.end() ? std::nullopt : std::optional(*found);
}

QString Knowledge::equipmentTitle(QStringView code) const {
    const auto found = std::find_if(equipment.begin(), equipment.end(),
                                    [code](const EquipmentItem& item) { return item.code == code; });
    return found == equipment.end() ? code.toString() : found->title;
}

QList<FailureType> Knowledge::searchFailures(QStringView query, const std::optional<QString>& vehicleType) const {
    QList<FailureType> pool;
    for (const FailureType& f : failures) {
        if (appliesTo(f, vehicleType))
            pool.append(f);
    }
    const QString key = model::text::searchKey(model::text::trim(query));
    // An empty key is contained in every text, so the pool goes back here unscanned, in stored
    // order and with repeated records kept.
    if (key.isEmpty())
        return pool;

    QList<FailureType> hits;
    for (const FailureType& f : pool) {
        if (titleContains(f, key))
            hits.append(f);
    }
    // A separate pass ranks every title hit above every phrase hit, even when the phrase hit comes
    // earlier in the base. A failure matching both ways is appended twice.
    for (const FailureType& f : pool) {
        if (phraseContains(f, key))
            hits.append(f);
    }

    // Keeps the earlier, title-ranked copy of a double hit. Whole records are compared, so two
    // entries that share a code but differ in another field both stay.
    return distinct(hits);
}

}  // namespace velmora::geo
