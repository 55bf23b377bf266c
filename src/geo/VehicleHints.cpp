/*
 * Offers built-in suggestions for describing a vehicle and narrows a list of candidates by typed
 * text. Makes are read from the model table on each call, while the model lists are split from it
 * once and then shared by later lookups. Lookups by name trim their input and stop at the first
 * equal entry, giving an empty result when there is none. Suggestion matching does not touch the
 * catalogue: it works on whatever list the caller passes in.
 */
#include "geo/VehicleHints.h"

#include "geo/Distinct.h"
#include "geo/VehicleModelTable.h"
#include "model/TextRules.h"

#include <algorithm>
#include <utility>

namespace velmora::geo {

namespace {

using ModelMap = QList<std::pair<QString, QStringList>>;

// Splitting some two thousand names waits for the first model lookup; a function-local static
// is built once under the compiler's lock, and concurrent first callers wait for it.
const ModelMap& models() {
    static const ModelMap map = [] {
        ModelMap result;
        // A make's models are one text joined by bars, so "A|B" becomes two names. Empty parts are
        // kept, so a doubled or trailing bar in the table would add a blank name.
        for (const MakeModels& entry : vehicleModelTable())
            result.append({entry.make.toString(), entry.models.toString().split(u'|')});
        return result;
    }();
    return map;
}

}  // namespace

QStringList VehicleHints::makes() {
    QStringList result;
    for (const MakeModels& entry : vehicleModelTable())
        result.append(entry.make.toString());
    return result;
}

QStringList VehicleHints::modelsFor(QStringView make) {
    const QString wanted = model::text::trim(make);
    // Should two entries carry the same make name, the first in table order wins and their models
    // are not merged.
    for (const auto& [name, list] : models()) {
        if (model::text::equalsIgnoringCase(name, wanted))
            return list;
    }
    return {};
}

const QList<NamedColor>& VehicleHints::colorHex() {
    // Built once on the first call and never changed, so the returned reference stays good for the
    // rest of the run and callers need no copy.
    static const QList<NamedColor> palette{
        {QStringLiteral("белый"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("чёрный"), QStringLiteral("#111111")},
        {QStringLiteral("серый"), QStringLiteral("#8A8D91")},
        {QStringLiteral("серебристый"), QStringLiteral("#C3C7CB")},
        {QStringLiteral("тёмно-серый"), QStringLiteral("#4A4D52")},
        {QStringLiteral("графитовый"), QStringLiteral("#383C42")},
        {QStringLiteral("мокрый асфальт"), QStringLiteral("#5A5F66")},
        {QStringLiteral("синий"), QStringLiteral("#1F4FA3")},
        {QStringLiteral("тёмно-синий"), QStringLiteral("#1B2A4A")},
        {QStringLiteral("голубой"), QStringLiteral("#7EB6E6")},
        {QStringLiteral("морская волна"), QStringLiteral("#1F7A7A")},
        {QStringLiteral("красный"), QStringLiteral("#C62828")},
        {QStringLiteral("бордовый"), QStringLiteral("#6D1A24")},
        {QStringLiteral("вишнёвый"), QStringLiteral("#7B1E2E")},
        {QStringLiteral("зелёный"), QStringLiteral("#2E7D32")},
        {QStringLiteral("тёмно-зелёный"), QStringLiteral("#1E3D2A")},
        {QStringLiteral("хаки"), QStringLiteral("#7A7550")},
        {QStringLiteral("оливковый"), QStringLiteral("#6B6B3A")},
        {QStringLiteral("жёлтый"), QStringLiteral("#F2C318")},
        {QStringLiteral("оранжевый"), QStringLiteral("#EF7A1A")},
        {QStringLiteral("коричневый"), QStringLiteral("#5D4033")},
        {QStringLiteral("бежевый"), QStringLiteral("#D8C8A8")},
        {QStringLiteral("золотистый"), QStringLiteral("#C9A54C")},
        {QStringLiteral("бронзовый"), QStringLiteral("#8C6A3F")},
        {QStringLiteral("фиолетовый"), QStringLiteral("#5E3A87")},
        {QStringLiteral("баклажан"), QStringLiteral("#3F2A3F")},
    };
    return palette;
}

std::optional<QString> VehicleHints::hexFor(QStringView colorName) {
    const QString wanted = model::text::searchKey(model::text::trim(colorName));
    for (const NamedColor& color : colorHex()) {
        if (model::text::fold(color.name) == wanted)
            return color.hex;
    }
    return std::nullopt;
}

QStringList VehicleHints::matches(const QStringList& candidates, QStringView query, qint32 limit) {
    // first() requires a count between 0 and the list's size, so a negative limit becomes 0 here
    // and the upper end is capped at each use.
    const qsizetype wanted = std::max<qint32>(limit, 0);
    const QString q = model::text::searchKey(model::text::trim(query));
    // Only the length is limited on this path: repeats among the candidates stay, unlike in the
    // filtered result below.
    if (q.isEmpty())
        return candidates.first(std::min(wanted, candidates.size()));

    // Two lists rank the hits in one pass: for "сер", the candidates "тёмно-серый", "серый",
    // "серебристый" come out as "серый", "серебристый", "тёмно-серый".
    QStringList prefixHits;
    QStringList innerHits;
    for (const QString& candidate : candidates) {
        const QString key = model::text::searchKey(candidate);
        if (key.startsWith(q))
            prefixHits.append(candidate);
        else if (key.contains(q))
            innerHits.append(candidate);
    }

    // Repeats go before the cut so that they use up no places: hits A, A, B with a limit of 2 give
    // A, B, where cutting first would leave only A. The comparison is on the exact text, so
    // spellings that differ in case both stay.
    const QStringList suggestions = distinct(prefixHits + innerHits);
    return suggestions.first(std::min(wanted, suggestions.size()));
}

}  // namespace velmora::geo
