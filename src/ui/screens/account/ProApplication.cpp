/*
 * Builds the application in one pass and returns nothing rather than a half-filled one; the checks
 * run on the trimmed texts, so a name of spaces counts as missing, while the trade is copied
 * without consulting `kProKinds`.
 */
#include "ui/screens/account/ProApplication.h"

#include "model/TextRules.h"

namespace velmora::ui::screens {

std::optional<model::ProApplyDto> proApplication(const ProForm& form) {
    model::ProApplyDto application;
    application.name = model::text::trim(form.name);
    application.phone = model::text::trim(form.phone);
    if (application.name.isEmpty() || application.phone.isEmpty() || !form.kind || !form.base)
        return std::nullopt;
    application.kind = *form.kind;
    application.lat = form.base->lat;
    application.lon = form.base->lon;
    const QString note = model::text::trim(form.note);
    if (!note.isEmpty())
        application.note = note;
    return application;
}

}  // namespace velmora::ui::screens
