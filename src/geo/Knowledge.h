#pragma once

#include "geo/Checklist.h"
#include "geo/EquipmentItem.h"
#include "geo/FailureType.h"
#include "geo/ReadinessItem.h"
#include "geo/RewardHint.h"
#include "geo/WaveParams.h"
#include "model/Record.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::geo {

// The reference base the service sends after sign-in. The lookups are pure linear passes over the
// catalogues: the base is small and replaced whole, so nothing is indexed or cached.
struct Knowledge {
    // The failure code of the picker's extra "Другое" choice.
    static constexpr QStringView OTHER = kOtherCode;

    QString hash{};
    QList<FailureType> failures{};
    QList<EquipmentItem> equipment{};
    QList<ReadinessItem> readiness{};
    QList<Checklist> checklists{};
    QList<RewardHint> rewards{};
    WaveParams waveParams{};

    bool operator==(const Knowledge&) const = default;

    // The first failure type with this code; none for none.
    std::optional<FailureType> failure(const std::optional<QString>& code) const;
    // The title of the first item with this code, or the code itself.
    QString equipmentTitle(QStringView code) const;
    // Failure types of the vehicle type (none: of every type) whose title, then whose phrases,
    // contain the trimmed query, ignoring case and "ё"; a blank query gives them all.
    QList<FailureType> searchFailures(QStringView query, const std::optional<QString>& vehicleType) const;
};

// The base with every text only shown bounded as the shown-text rule says (titles as lines, steps and
// notes as paragraphs); applied once, as the base arrives, so no screen lays out a hostile base's
// texts. Codes, which go back to the service, stay as they came, and so do the failures' titles and
// phrases, which the search reads whole (a phrase's last words find it): the picker bounds a
// title where it shows one.
Knowledge shownKnowledge(Knowledge base);

constexpr auto describe(model::RecordTag<Knowledge>) {
    using model::field, model::required;
    using R = Knowledge;
    return std::tuple{
        field("hash", &R::hash),
        required("failures", &R::failures),
        required("equipment", &R::equipment),
        required("readiness", &R::readiness),
        required("checklists", &R::checklists),
        required("rewards", &R::rewards),
        required("waveParams", &R::waveParams),
    };
}

using model::qHash;

}  // namespace velmora::geo
