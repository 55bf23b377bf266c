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

// The chips of the first three codes of the equipment a request needs, in order: each code's title
// once the reference base is loaded (the base gives back a code it does not know as it is), the code
// itself before. Further codes are not hinted at.
QStringList equipmentChips(const model::AiCard& card, const std::optional<geo::Knowledge>& knowledge);

}  // namespace velmora::ui::screens
