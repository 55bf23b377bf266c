/*
 * Flattens a request into the card's display fields, starting from an empty card and filling in
 * only what the request has. The links are built here just to learn whether they can be, and only
 * the yes or no is kept.
 */
#include "ui/screens/requester/ContactCard.h"

#include "geo/Geo.h"
#include "platform/ExternalLinks.h"
#include "strings/Strings.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownText.h"
#include "ui/screens/requester/ContactLinks.h"
#include "ui/screens/requester/RequestBlocks.h"

namespace velmora::ui::screens {

ContactCard contactCard(const model::RequestDto& request, const QString& telegramPrefix) {
    if (!request.contact)
        return {};
    const model::ContactView& contact = *request.contact;
    ContactCard card;
    card.shown = true;
    card.name = components::shown::line(contact.displayName);
    // A contact can be present without a chosen helper, so both that and a missing picture end in
    // an empty URL.
    card.avatarUrl = request.chosen ? request.chosen->helper.avatarUrl.value_or(QString()) : QString();
    card.canCall = contact.phone && platform::dialUrl(*contact.phone);
    card.canTelegram = contact.telegram && platform::telegramProfileUrl(telegramPrefix, *contact.telegram);
    card.canVk = contact.vk && vkLink(*contact.vk);
    // Without a vehicle both of its fields stay empty.
    if (const std::optional<model::VehicleDto> vehicle = chosenVehicle(request)) {
        card.vehicleLine = components::vehicleLine(*vehicle);
        card.vehicleColor = components::shown::line(vehicle->color);
    }
    // In any other state the travel line and the meeting code stay empty, even if the request
    // still carries a code.
    if (request.state == model::RequestState::CHOSEN) {
        card.trackLine = Strings::get(QStringLiteral("my.track")) + QStringLiteral(" · ") +
                         geo::Geo::formatEta(request.chosen ? request.chosen->etaS : std::nullopt);
        card.meetCode = request.meetCode.value_or(QString());
    }
    return card;
}

}  // namespace velmora::ui::screens
