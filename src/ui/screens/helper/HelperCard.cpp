/*
 * Flattens one request into the texts, flags and colours that a helper's view binds to. helperCard
 * fills the general fields itself and then hands the card to three describe functions. Each of
 * those writes its own group of fields and reads only its arguments, so their order is free.
 * Optional parts of the request become empty strings or false flags.
 */
#include "ui/screens/helper/HelperCard.h"

#include "model/DbEnum.h"
#include "platform/ExternalLinks.h"
#include "strings/Strings.h"
#include "ui/components/OutcomeText.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownText.h"
#include "ui/screens/helper/RequestSummary.h"

namespace velmora::ui::screens {

namespace {

void describeRequester(HelperCard& card, const model::RequestDto& request) {
    card.description = components::shown::paragraph(request.description);
    card.showRequester = !request.description.isEmpty();
    card.requesterName = components::shown::line(request.requesterName);
    card.requesterAvatarUrl = request.requesterAvatarUrl.value_or(QString());
    card.vehicleColor = components::shown::line(request.vehicle.color);
    card.vehicleLine = components::vehicleLine(request.vehicle, octaneSuffix(request.vehicle));
}

void describeTrip(HelperCard& card, const model::RequestDto& request, const QString& telegramPrefix) {
    const auto& contact = request.contact;
    card.confirmed = request.state == model::RequestState::CONFIRMED;
    // A number that is present but gives no dial link leaves the flag false, and the Telegram name
    // below is treated the same way.
    card.canCall = contact && contact->phone && platform::dialUrl(*contact->phone);
    card.canWriteTelegram =
        contact && contact->telegram && platform::telegramProfileUrl(telegramPrefix, *contact->telegram);
    card.completedByMe = request.completedByMe;
}

void describeClosing(HelperCard& card, const model::RequestDto& request) {
    card.showReview = request.isChosenHelper && !request.myReviewGiven && request.state == model::RequestState::DONE;
    // Filled whatever the state, even when showReview is true. With an outcome the line reads
    // "state · outcome", without one it is the state alone.
    card.closingLine = Strings::get(QStringLiteral("my.state.") + model::db(request.state));
    if (const auto outcome = components::outcomeText(request))
        card.closingLine += QStringLiteral(" · ") + *outcome;
}

}  // namespace

QString octaneSuffix(const model::VehicleDto& vehicle) {
    // The comma belongs to the suffix, so a vehicle without an octane leaves no dangling
    // separator.
    if (!vehicle.octane)
        return {};
    return QStringLiteral(", ") + Strings::format(QStringLiteral("vehicle.octane.value"), *vehicle.octane);
}

HelperCard helperCard(const model::RequestDto& request, const std::optional<geo::Knowledge>& knowledge,
                      const QString& telegramPrefix) {
    HelperCard card;
    components::shown::ScreenGlyphs glyphs;
    card.title = requestTitle(request.aiCard, glyphs);
    card.stateLabel = components::stateLabel(request);
    card.stateColor = components::stateColor(request.state);
    card.reward = components::fmtReward(request.rewardRub);
    card.distance = components::distanceEta(request.roadDistanceM, request.etaS);
    card.unverified = request.unverified;
    card.urgency = request.aiCard.urgency ? model::db(*request.aiCard.urgency) : QString();
    card.chips = equipmentChips(request.aiCard, knowledge, glyphs);
    card.zoom = request.pointIsExact ? 15.0 : 13.0;
    card.phase = helperPhase(request);
    // Follows the choice of helper alone, not the state, so the talk stays after the trip has
    // ended.
    card.showTalk = request.isChosenHelper;
    describeRequester(card, request);
    describeTrip(card, request, telegramPrefix);
    describeClosing(card, request);
    return card;
}

}  // namespace velmora::ui::screens
