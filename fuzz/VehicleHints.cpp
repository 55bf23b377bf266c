// Feeds typed text to the vehicle suggestions: the first line is what the user typed, the lines
// after it the candidates (none: the built-in makes), the first byte the limit. Suggestions come
// from the candidates only, at most the limit, each once for a typed query, and a candidate typed out in full is
// among them.

#include "geo/VehicleHints.h"
#include "Expect.h"
#include "model/TextRules.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

using velmora::fuzz::expect;
using velmora::geo::VehicleHints;

void checkSuggestions(const QStringList& candidates, const QString& query, qint32 limit) {
    const QStringList found = VehicleHints::matches(candidates, query, limit);
    expect(found.size() <= std::max(limit, 0), "no more suggestions than the limit");
    // A blank query lists the candidates as they stand, repeats included.
    if (!velmora::model::text::trim(query).isEmpty())
        expect(QSet<QString>(found.begin(), found.end()).size() == found.size(), "each suggestion once");
    for (const QString& suggestion : found)
        expect(candidates.contains(suggestion), "suggestions come from the candidates");
    if (limit >= candidates.size() && candidates.contains(query))
        expect(found.contains(query), "a candidate typed out in full is suggested");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const qint32 limit = qint32(data[0] % 64) - 1;
    QStringList lines = velmora::fuzz::text(data + 1, size - 1).split(u'\n');
    const QString query = lines.takeFirst();

    checkSuggestions(lines.isEmpty() ? VehicleHints::makes() : lines, query, limit);
    checkSuggestions(VehicleHints::modelsFor(query), query, limit);
    VehicleHints::hexFor(query);
    return 0;
}
