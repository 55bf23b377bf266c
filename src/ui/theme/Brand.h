#pragma once

#include <QColor>

namespace velmora::ui::theme {

// The six brand colours, created together on first use.
const QColor& Primary();    // the schemes' primary; the SOS button
const QColor& Secondary();  // the schemes' secondary
const QColor& Success();    // positive marks: chosen, confirmed and done, low urgency, badges
const QColor& Warning();    // medium urgency, given stars, attention texts
const QColor& Danger();     // high urgency
const QColor& Muted();      // secondary text, other states, empty stars

}  // namespace velmora::ui::theme
