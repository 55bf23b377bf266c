#pragma once

#include <QString>
#include <QStringView>

namespace velmora::ui::screens {

// The meet-code field as the helper types or pastes into it: only decimal digits are kept, in
// their order, digits of other scripts (Arabic-Indic, full-width, Devanagari ...) mapped to their
// ASCII twins, since the service compares the code as ASCII; then cut to the first four.
QString meetCodeInput(QStringView edited);

inline constexpr qsizetype kMeetCodeLength = 4;

}  // namespace velmora::ui::screens
