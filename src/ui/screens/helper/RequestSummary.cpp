#include "ui/screens/helper/RequestSummary.h"

#include "strings/Strings.h"
#include "ui/components/ShownText.h"

#include <algorithm>

namespace velmora::ui::screens {

namespace {
constexpr qsizetype kShownEquipment = 3;
}

QString requestTitle(const model::AiCard& card) {
    return card.title ? components::shown::line(*card.title) : Strings::get(QStringLiteral("helper.title"));
}

QStringList equipmentChips(const model::AiCard& card, const std::optional<geo::Knowledge>& knowledge) {
    QStringList chips;
    for (const QString& code : card.equipmentNeeded.first(std::min(card.equipmentNeeded.size(), kShownEquipment)))
        chips << components::shown::line(knowledge ? knowledge->equipmentTitle(code) : code);
    return chips;
}

}  // namespace velmora::ui::screens
