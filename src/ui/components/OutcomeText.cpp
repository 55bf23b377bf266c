#include "ui/components/OutcomeText.h"

#include "strings/Strings.h"
#include "ui/components/ShownText.h"

namespace velmora::ui::components {

std::optional<QString> outcomeText(const model::RequestDto& request) {
    if (request.outcome == model::Outcome::HELPED)
        return Strings::get(QStringLiteral("my.complete.helped"));
    // A reason the table has no text for still shows, as its key: the service's text, bounded.
    if (request.outcome == model::Outcome::CANCELLED && request.cancelReason)
        return shown::line(Strings::get(QStringLiteral("my.cancel.") + *request.cancelReason));
    return std::nullopt;
}

}  // namespace velmora::ui::components
