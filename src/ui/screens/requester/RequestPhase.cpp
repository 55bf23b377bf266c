/*
 * Folds a request's state, or the lack of one, into the coarser phase that the requester's view
 * tells its blocks apart by.
 */
#include "ui/screens/requester/RequestPhase.h"

namespace velmora::ui::screens {

RequestPhase::Phase requestPhase(std::optional<model::RequestState> state) {
    if (!state)
        return RequestPhase::Unknown;
    switch (*state) {
        case model::RequestState::DRAFT:
            return RequestPhase::Draft;
        case model::RequestState::OPEN:
            return RequestPhase::Open;
        case model::RequestState::CHOSEN:
            return RequestPhase::Chosen;
        case model::RequestState::CONFIRMED:
            return RequestPhase::Confirmed;
        // States not named above, including any added to the enum later, count as closed.
        default:
            return RequestPhase::Closed;
    }
}

}  // namespace velmora::ui::screens
