#pragma once

#include <QString>

#include "ui/components/ShownText.h"

namespace velmora::ui::components {

// The one rule for a form's field that starts from a text the service holds (a name, a phone, a
// vehicle's make or plate). The field holds the whole text, so an edit starts from all of it and the
// field scrolls; only a text past what a paragraph shows (a hostile service's: longer, of more
// lines or colour emoji) shows bounded. What goes back is the service's own text for as long as the user leaves what
// the field showed alone: a shortened text is never written back.
namespace field {

inline constexpr qsizetype kWholeChars = shown::kParagraphChars;

// What the field shows of `value`.
QString holding(const QString& value);
// `value` once the field that showed it reports `typed`.
QString after(const QString& value, const QString& typed);

}  // namespace field
}  // namespace velmora::ui::components
