/*
 * Picks the view's block from the request's state, the viewer's own response and whether the
 * viewer is the chosen helper.
 */
#include "ui/screens/helper/HelperPhase.h"

namespace velmora::ui::screens {

using model::RequestState;
using model::ResponseStatus;

HelperPhase::Block helperPhase(const model::RequestDto& request) {
    const auto& own = request.myResponse;
    if (request.state == RequestState::OPEN) {
        if (!own || own->status == ResponseStatus::WITHDRAWN)
            return HelperPhase::Respond;
        // On an open request, a response that is neither withdrawn nor pending means NotChosen.
        return own->status == ResponseStatus::PENDING ? HelperPhase::Pending : HelperPhase::NotChosen;
    }
    const bool trip = request.state == RequestState::CHOSEN || request.state == RequestState::CONFIRMED;
    if (request.isChosenHelper && trip)
        return HelperPhase::Chosen;
    if (model::isClosed(request.state))
        return HelperPhase::Closing;
    return HelperPhase::NotChosen;
}

}  // namespace velmora::ui::screens
