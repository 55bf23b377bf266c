/*
 * Derives a request's title and equipment chips from its assistant card, putting both through the
 * same bounding of shown text with the caller's glyphs.
 */
#include "ui/screens/helper/RequestSummary.h"

#include "strings/Strings.h"

#include <algorithm>

namespace velmora::ui::screens {

namespace {
constexpr qsizetype kShownEquipment = 3;
}

QString requestTitle(const model::AiCard& card, components::shown::ScreenGlyphs& glyphs) {
    namespace shown = components::shown;
    return card.title ? shown::bounded(*card.title, shown::kLine, glyphs)
                      : Strings::get(QStringLiteral("helper.title"));
}

QStringList equipmentChips(const model::AiCard& card, const std::optional<geo::Knowledge>& knowledge,
                           components::shown::ScreenGlyphs& glyphs) {
    namespace shown = components::shown;
    QStringList chips;
    // first() must not be asked for more than the list holds, hence the minimum: two codes give
    // two chips, five give three.
    for (const QString& code : card.equipmentNeeded.first(std::min(card.equipmentNeeded.size(), kShownEquipment)))
        chips << shown::bounded(knowledge ? knowledge->equipmentTitle(code) : code, shown::kLine, glyphs);
    return chips;
}

}  // namespace velmora::ui::screens
