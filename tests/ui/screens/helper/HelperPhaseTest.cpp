#include "ui/screens/helper/HelperPhase.h"

#include <gtest/gtest.h>

namespace velmora::ui::screens {
namespace {

using model::RequestState;
using model::ResponseStatus;
using Own = std::optional<ResponseStatus>;

model::RequestDto request(RequestState state, Own own, bool chosenHelper) {
    model::RequestDto r;
    r.state = state;
    if (own)
        r.myResponse = model::ResponseDto{.status = *own};
    r.isChosenHelper = chosenHelper;
    return r;
}

TEST(HelperPhase, FirstMatchingRowChoosesTheBlock) {
    const struct {
        RequestState state;
        Own own;
        bool chosenHelper;
        HelperPhase::Block block;
    } cases[] = {
        // A: open, no own response or a withdrawn one
        {RequestState::OPEN, std::nullopt, false, HelperPhase::Respond},
        {RequestState::OPEN, ResponseStatus::WITHDRAWN, false, HelperPhase::Respond},
        // an open request never reaches the chosen row, whatever its flags say
        {RequestState::OPEN, std::nullopt, true, HelperPhase::Respond},
        // B: open and the own response waits
        {RequestState::OPEN, ResponseStatus::PENDING, false, HelperPhase::Pending},
        {RequestState::OPEN, ResponseStatus::PENDING, true, HelperPhase::Pending},
        // C: open with the own response chosen or rejected
        {RequestState::OPEN, ResponseStatus::REJECTED, false, HelperPhase::NotChosen},
        {RequestState::OPEN, ResponseStatus::CHOSEN, true, HelperPhase::NotChosen},
        // D: the chosen helper while the trip is on
        {RequestState::CHOSEN, ResponseStatus::CHOSEN, true, HelperPhase::Chosen},
        {RequestState::CONFIRMED, ResponseStatus::CHOSEN, true, HelperPhase::Chosen},
        // E: closed, for the chosen helper and everyone else
        {RequestState::DONE, ResponseStatus::CHOSEN, true, HelperPhase::Closing},
        {RequestState::SOLVED_REMOTELY, ResponseStatus::CHOSEN, true, HelperPhase::Closing},
        {RequestState::EXPIRED, std::nullopt, false, HelperPhase::Closing},
        {RequestState::CANCELLED, ResponseStatus::PENDING, false, HelperPhase::Closing},
        {RequestState::DONE, ResponseStatus::REJECTED, false, HelperPhase::Closing},
        // F: a trip of another helper, or a draft
        {RequestState::CHOSEN, ResponseStatus::REJECTED, false, HelperPhase::NotChosen},
        {RequestState::CONFIRMED, std::nullopt, false, HelperPhase::NotChosen},
        {RequestState::DRAFT, std::nullopt, false, HelperPhase::NotChosen},
        {RequestState::DRAFT, std::nullopt, true, HelperPhase::NotChosen},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helperPhase(request(c.state, c.own, c.chosenHelper)), c.block)
            << model::db(c.state).toStdString() << " own " << (c.own ? model::db(*c.own).toStdString() : "none")
            << " chosen helper " << c.chosenHelper;
    }
}

}  // namespace
}  // namespace velmora::ui::screens
