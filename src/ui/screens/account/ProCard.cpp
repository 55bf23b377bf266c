/*
 * Maps one professional from the service to the texts of a card, looking service codes up in the
 * reference base when there is one. The name, note, services and phone label go through
 * `shown::bounded` with the same `glyphs` object, which the caller passes in by reference.
 */
#include "ui/screens/account/ProCard.h"

#include "geo/Geo.h"
#include "platform/ExternalLinks.h"
#include "strings/Strings.h"
#include "ui/screens/account/KindIcon.h"

namespace velmora::ui::screens {

namespace {

const QString kDot = QStringLiteral(" \u00B7 ");

QString serviceTitle(const QString& code, const std::optional<geo::Knowledge>& knowledge) {
    if (knowledge) {
        if (const std::optional<geo::FailureType> failure = knowledge->failure(code))
            return failure->title;
    }
    return code;
}

}  // namespace

ProCard proCard(const model::ProDto& pro, const std::optional<geo::Knowledge>& knowledge,
                components::shown::ScreenGlyphs& glyphs) {
    namespace shown = components::shown;
    ProCard card;
    card.id = pro.id;
    // The phone is kept exactly as received, and `canCall` is decided from that same value; only
    // the copy inside `callLabel` is bounded for display.
    card.phone = pro.phone;
    card.title = kindIcon(pro.kind) + u' ' + shown::bounded(pro.name, shown::kLine, glyphs);
    card.detail = geo::Geo::formatDistance(pro.distanceM);
    if (pro.note)
        card.detail += kDot + shown::bounded(*pro.note, shown::kParagraph, glyphs);
    for (const QString& code : pro.services)
        card.services.append(shown::bounded(serviceTitle(code, knowledge), shown::kLine, glyphs));
    card.callLabel = QStringLiteral("\U0001F4DE  ") + Strings::get(QStringLiteral("pros.call")) + kDot +
                     shown::bounded(pro.phone, shown::kLine, glyphs);
    card.canCall = platform::dialUrl(pro.phone).has_value();
    return card;
}

}  // namespace velmora::ui::screens
