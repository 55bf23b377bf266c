/*
 * Chooses between the standard plate format and any other by one flag: plateError reads it from
 * the vehicle while edited gets it from the caller, so both must be given the same choice.
 */
#include "ui/components/PlateInput.h"

#include "geo/Plate.h"
#include "geo/VehicleEdits.h"
#include "model/TextRules.h"
#include "strings/Strings.h"

namespace velmora::ui::components {

std::optional<QString> plateError(const model::VehicleDto& v) {
    if (geo::VehicleEdits::plateAcceptable(v))
        return std::nullopt;
    return Strings::get(v.plateOther ? QStringLiteral("vehicle.plate.otherInvalid")
                                     : QStringLiteral("vehicle.plate.invalid"));
}

QString PlateInput::edited(const QString& typed, bool other) {
    return other ? model::text::toUpper(typed) : geo::Plate::normalize(typed);
}

}  // namespace velmora::ui::components
