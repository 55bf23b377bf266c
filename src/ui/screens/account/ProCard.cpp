#include "ui/screens/account/ProCard.h"

#include "geo/Geo.h"
#include "platform/ExternalLinks.h"
#include "strings/Strings.h"
#include "ui/components/ShownText.h"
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

ProCard proCard(const model::ProDto& pro, const std::optional<geo::Knowledge>& knowledge) {
    ProCard card;
    card.id = pro.id;
    card.phone = pro.phone;
    card.title = kindIcon(pro.kind) + u' ' + components::shown::line(pro.name);
    card.detail = geo::Geo::formatDistance(pro.distanceM);
    if (pro.note)
        card.detail += kDot + components::shown::paragraph(*pro.note);
    for (const QString& code : pro.services)
        card.services.append(components::shown::line(serviceTitle(code, knowledge)));
    card.callLabel = QStringLiteral("\U0001F4DE  ") + Strings::get(QStringLiteral("pros.call")) + kDot +
                     components::shown::line(pro.phone);
    card.canCall = platform::dialUrl(pro.phone).has_value();
    return card;
}

}  // namespace velmora::ui::screens
