#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "geo/Knowledge.h"
#include "model/AiCard.h"
#include "ui/components/ShownText.h"

namespace velmora::ui::screens {

// The assistant's title of the request, or the generic helper title when it gave none (an empty
// title stays empty: the assistant said so); its colour emoji are taken from `glyphs`.
QString requestTitle(const model::AiCard& card, components::shown::ScreenGlyphs& glyphs);

// The chips of the first three codes of the equipment a request needs, in order: each code's title
// once the reference base is loaded (the base gives back a code it does not know as it is), the code
// itself before. Further codes are not hinted at.
QStringList equipmentChips(const model::AiCard& card, const std::optional<geo::Knowledge>& knowledge,
                           components::shown::ScreenGlyphs& glyphs);

}  // namespace velmora::ui::screens
