/*
 * Adapts the free functions of the same names to what QML can hold: an absent colour becomes
 * transparent and an absent comment becomes null. Nothing is kept between calls, so they may come
 * in any order.
 */
#include "ui/components/Presentation.h"

#include "model/DbEnum.h"
#include "strings/Strings.h"
#include "ui/Session.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownText.h"
#include "ui/theme/Brand.h"

namespace velmora::ui::components {

QString Presentation::urgencyLabel(const QString& urgency) const {
    const auto known = model::fromDb<model::Urgency>(urgency);
    // A name the enum lacks is text from elsewhere, so it goes through shown::line.
    return known ? components::urgencyLabel(*known)
                 : shown::line(Strings::get(QStringLiteral("create.urgency.") + urgency));
}

QColor Presentation::urgencyColor(const QString& urgency) const {
    const auto known = model::fromDb<model::Urgency>(urgency);
    return known ? components::urgencyColor(*known) : theme::Muted();
}

QColor Presentation::vehicleColor(const QString& name) const {
    return components::vehicleColor(name).value_or(QColor(Qt::transparent));
}

bool Presentation::isVehicleColor(const QString& name) const { return components::vehicleColor(name).has_value(); }

// The components:: prefix is needed: inside the class the bare name finds this method, which would
// call itself without end.
QString Presentation::avatarInitial(const QString& name) const { return components::avatarInitial(name); }

QUrl Presentation::avatarSource(const QString& url) const {
    return components::avatarSource(url, QUrl(Session::installedBaseUrl()));
}

QVariant Presentation::reviewComment(const QString& text) const {
    const auto comment = components::reviewComment(text);
    return comment ? QVariant(*comment) : QVariant::fromValue(nullptr);
}

}  // namespace velmora::ui::components
