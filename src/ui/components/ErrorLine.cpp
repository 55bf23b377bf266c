/*
 * Holds one line of failure text; clearing it leaves the count, so the same failure afterwards
 * still reports a changed text.
 */
#include "ui/components/ErrorLine.h"

#include <utility>

namespace velmora::ui::components {

bool ErrorLine::fail(const QString& message) {
    ++failures_;
    const QString& shown = message.isEmpty() ? general_ : message;
    if (shown == text_)
        return false;
    text_ = shown;
    return true;
}

bool ErrorLine::clear() { return !std::exchange(text_, QString()).isEmpty(); }

}  // namespace velmora::ui::components
