#include "ui/screens/account/ProApplication.h"

#include "geo/Text.h"

namespace velmora::ui::screens {

std::optional<model::ProApplyDto> proApplication(const ProForm& form) {
    model::ProApplyDto application;
    application.name = geo::text::trim(form.name);
    application.phone = geo::text::trim(form.phone);
    if (application.name.isEmpty() || application.phone.isEmpty() || !form.kind || !form.base)
        return std::nullopt;
    application.kind = *form.kind;
    application.lat = form.base->lat;
    application.lon = form.base->lon;
    const QString note = geo::text::trim(form.note);
    if (!note.isEmpty())
        application.note = note;
    return application;
}

}  // namespace velmora::ui::screens
