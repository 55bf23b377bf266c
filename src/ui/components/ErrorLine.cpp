#include "ui/components/ErrorLine.h"

#include <utility>

namespace velmora::ui::components {

bool ErrorLine::fail(const QString& message, const QString& action) {
    ++failures_;
    action_ = action;
    const QString& shown = message.isEmpty() ? general_ : message;
    if (shown == text_)
        return false;
    text_ = shown;
    return true;
}

bool ErrorLine::succeeded(const QString& action) {
    if (action.isEmpty() || action != action_)
        return false;
    return clear();
}

bool ErrorLine::clear() {
    action_.clear();
    return !std::exchange(text_, QString()).isEmpty();
}

}  // namespace velmora::ui::components
