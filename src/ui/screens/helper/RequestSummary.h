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

// The chips of the equipment a request needs: the titles of the first three codes the reference base
// knows, in order. A wire code means nothing to a helper, so none shows before the base is loaded
// (the views follow the base and fill in the chips then) and an unknown code is left out. Further
// codes are not hinted at.
QStringList equipmentChips(const model::AiCard& card, const std::optional<geo::Knowledge>& knowledge);

}  // namespace velmora::ui::screens
