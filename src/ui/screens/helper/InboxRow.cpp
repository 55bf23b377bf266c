/*
 * Flattens one request into the texts, colours and flags of an inbox card. Nothing is kept between
 * calls, so a changed request needs a new row.
 */
#include "ui/screens/helper/InboxRow.h"

#include "model/DbEnum.h"
#include "ui/components/RequestPresentation.h"
#include "ui/screens/helper/RequestSummary.h"

namespace velmora::ui::screens {

InboxRow inboxRow(const model::RequestDto& request, const std::optional<geo::Knowledge>& knowledge,
                  components::shown::ScreenGlyphs& glyphs) {
    const model::AiCard& card = request.aiCard;
    InboxRow row;
    row.id = request.id;
    row.title = requestTitle(card, glyphs);
    row.stateLabel = components::stateLabel(request);
    row.stateColor = components::stateColor(request.state);
    row.line = components::distanceEta(request.roadDistanceM, request.etaS) + QStringLiteral(" · ") +
               components::fmtReward(request.rewardRub);
    // An absent urgency compares unequal to HIGH, so the dereference is reached only with a value.
    if (card.urgency == model::Urgency::HIGH)
        row.urgency = model::db(*card.urgency);
    row.chips = equipmentChips(card, knowledge, glyphs);
    // No own response and a withdrawn one both count as not responded.
    row.responded = request.myResponse && request.myResponse->status != model::ResponseStatus::WITHDRAWN;
    return row;
}

}  // namespace velmora::ui::screens
