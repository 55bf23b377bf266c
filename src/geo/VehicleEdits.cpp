/*
 * Applies the change of one editor control to a copy of the vehicle and returns it, leaving the
 * input as it was. The chip rows share one toggle helper, and changes of type or fuel also clear
 * the fields that no longer fit. The plate check normalises exactly as saving does, so the text
 * judged is the text a save produces.
 */
#include "geo/VehicleEdits.h"

#include "geo/Plate.h"

namespace velmora::geo {

using model::VehicleDto;

namespace {

template <class T>
std::optional<T> toggled(const std::optional<T>& current, T tapped) {
    // An empty optional never equals a value, so with nothing set a tap on 95 gives 95, and a
    // second tap on 95 gives none.
    if (current == tapped)
        return std::nullopt;
    return tapped;
}

template <auto member, class T>
VehicleDto withToggled(const VehicleDto& v, T tapped) {
    VehicleDto copy = v;
    // T is deduced from the field and from the tapped value, so the field must be an optional of
    // exactly the tapped type or this will not compile.
    copy.*member = toggled(v.*member, tapped);
    return copy;
}

}  // namespace

VehicleDto VehicleEdits::chooseType(const VehicleDto& v, model::VehicleType type) {
    VehicleDto copy = v;
    copy.type = type;
    if (type == model::VehicleType::MOTO) {
        copy.plateOther = true;
        copy.gearbox.reset();
        // Tests the old type in v, since copy.type is already overwritten. A switch between two
        // other types therefore keeps the plate format the user chose.
        copy.trailer = false;
    } else if (v.type == model::VehicleType::MOTO) {
        copy.plateOther = false;
    }
    return copy;
}

VehicleDto VehicleEdits::toggleDrive(const VehicleDto& v, model::Drive drive) {
    return withToggled<&VehicleDto::drive>(v, drive);
}

VehicleDto VehicleEdits::toggleGearbox(const VehicleDto& v, model::Gearbox gearbox) {
    return withToggled<&VehicleDto::gearbox>(v, gearbox);
}

VehicleDto VehicleEdits::toggleOctane(const VehicleDto& v, qint32 octane) {
    return withToggled<&VehicleDto::octane>(v, octane);
}

VehicleDto VehicleEdits::toggleFuel(const VehicleDto& v, model::Fuel fuel) {
    VehicleDto copy = withToggled<&VehicleDto::fuel>(v, fuel);
    // Looks at the resulting fuel, not the tapped one: tapping petrol when it is already set
    // leaves no fuel, so the octane goes too.
    if (!takesOctane(copy.fuel))
        copy.octane.reset();
    return copy;
}

VehicleDto VehicleEdits::setPlateOther(const VehicleDto& v, bool other) {
    VehicleDto copy = v;
    copy.plateOther = other;
    if (!other)
        copy.plate = Plate::normalize(v.plate);
    return copy;
}

VehicleDto VehicleEdits::setTrailer(const VehicleDto& v, bool trailer) {
    VehicleDto copy = v;
    copy.trailer = trailer;
    return copy;
}

bool VehicleEdits::plateAcceptable(const VehicleDto& v) {
    const VehicleDto saved = forSaving(v);
    return v.plateOther ? Plate::isValidOther(saved.plate) : Plate::isValid(saved.plate);
}

VehicleDto VehicleEdits::forSaving(const VehicleDto& v) {
    VehicleDto copy = v;
    copy.plate = v.plateOther ? Plate::normalizeOther(v.plate) : Plate::normalize(v.plate);
    return copy;
}

bool VehicleEdits::offersGearboxAndTrailer(model::VehicleType type) { return type != model::VehicleType::MOTO; }

bool VehicleEdits::takesOctane(std::optional<model::Fuel> fuel) {
    return fuel == model::Fuel::PETROL || fuel == model::Fuel::HYBRID;
}

}  // namespace velmora::geo
