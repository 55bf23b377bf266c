#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "geo/Knowledge.h"
#include "model/AiCard.h"

namespace velmora::ui::screens {

// The assistant's title of the request, or the generic helper title when it gave none (an empty
// title stays empty: the assistant said so).
QString requestTitle(const model::AiCard& card);

// The chips of the equipment a request needs: the first three codes in order, by their titles once
// the reference base is known, else as the raw codes. Further codes are not hinted at.
QStringList equipmentChips(const model::AiCard& card, const std::optional<geo::Knowledge>& knowledge);

}  // namespace velmora::ui::screens
