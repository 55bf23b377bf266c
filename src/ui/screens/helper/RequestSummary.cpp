#include "ui/screens/helper/RequestSummary.h"

#include "strings/Strings.h"

namespace velmora::ui::screens {

namespace {
constexpr qsizetype kShownEquipment = 3;
}

QString requestTitle(const model::AiCard& card) {
    return card.title.value_or(Strings::get(QStringLiteral("helper.title")));
}

QStringList equipmentChips(const model::AiCard& card, const std::optional<geo::Knowledge>& knowledge) {
    QStringList chips;
    if (!knowledge)
        return chips;
    for (const QString& code : card.equipmentNeeded) {
        if (chips.size() == kShownEquipment)
            break;
        // equipmentTitle gives back the code itself for one the table does not know.
        if (const QString title = knowledge->equipmentTitle(code); title != code)
            chips << title;
    }
    return chips;
}

}  // namespace velmora::ui::screens
