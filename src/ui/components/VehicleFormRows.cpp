/*
 * Turns one vehicle into what a form's chips and text fields show, and each chip choice or typed
 * text into an edited copy. The held vehicle changes only through setVehicle: the edit methods are
 * const, so the rows keep showing the old vehicle until the caller stores the returned copy and
 * passes it back. Labels, selected indexes and edits read the same list, model::entries or
 * kOctanes, which keeps a chip's position, its text and the entry it stands for in step.
 */
#include "ui/components/VehicleFormRows.h"

#include "geo/VehicleEdits.h"
#include "geo/VehicleHints.h"
#include "strings/Strings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velmora::ui::components {

using geo::VehicleEdits;
using model::VehicleDto;

namespace {

template <class E>
QStringList labelsOf(const QString& prefix) {
    QStringList labels;
    // The text key is the prefix plus the entry's stored name, so each entry needs a string under
    // that key.
    for (E entry : model::entries<E>())
        labels.append(Strings::get(prefix + model::db(entry)));
    return labels;
}

// Gives -1 both for an unset value and for one the entries lack, since QList::indexOf answers -1
// itself.
template <class E>
int indexOf(const std::optional<E>& value) {
    return value ? int(model::entries<E>().indexOf(*value)) : -1;
}

// A chip index that names no entry changes nothing.
template <class E>
VehicleValue edited(const VehicleDto& v, int index, VehicleDto (*edit)(const VehicleDto&, E)) {
    const QList<E> all = model::entries<E>();
    if (index < 0 || index >= all.size())
        return VehicleValue(v);
    return VehicleValue(edit(v, all[index]));
}

// Takes the vehicle by value, so the caller's own stays as it was. field::after gets the full old
// text along with the typed one, because the field may show something other than the whole text.
VehicleValue copyWith(VehicleDto v, QString VehicleDto::*member, const QString& typed) {
    v.*member = field::after(v.*member, typed);
    return VehicleValue(std::move(v));
}

}  // namespace

void VehicleFormRows::setVehicle(const VehicleDto& vehicle) {
    // An equal vehicle passed back emits nothing, which spares the bindings a new evaluation: one
    // signal serves all the properties of the vehicle.
    if (vehicle == vehicle_)
        return;
    vehicle_ = vehicle;
    Q_EMIT vehicleChanged();
}

QStringList VehicleFormRows::typeLabels() { return labelsOf<model::VehicleType>(QStringLiteral("vehicle.type.")); }

QStringList VehicleFormRows::driveLabels() { return labelsOf<model::Drive>(QStringLiteral("vehicle.drive.")); }

QStringList VehicleFormRows::fuelLabels() { return labelsOf<model::Fuel>(QStringLiteral("vehicle.fuel.")); }

QStringList VehicleFormRows::gearboxLabels() { return labelsOf<model::Gearbox>(QStringLiteral("vehicle.gearbox.")); }

QStringList VehicleFormRows::octaneLabels() {
    QStringList labels;
    for (qint32 octane : kOctanes)
        labels.append(Strings::format(QStringLiteral("vehicle.octane.value"), octane));
    return labels;
}

QStringList VehicleFormRows::makes() { return geo::VehicleHints::makes(); }

// The type is not optional like the other choices; it is wrapped only to fit indexOf.
int VehicleFormRows::typeIndex() const { return indexOf(std::optional(vehicle_.type)); }

int VehicleFormRows::driveIndex() const { return indexOf(vehicle_.drive); }

int VehicleFormRows::fuelIndex() const { return indexOf(vehicle_.fuel); }

int VehicleFormRows::gearboxIndex() const { return indexOf(vehicle_.gearbox); }

int VehicleFormRows::octaneIndex() const {
    // An unset octane is looked up as 0, which is not on offer and so selects no chip; 95 gives
    // index 1.
    const auto* found = std::find(std::begin(kOctanes), std::end(kOctanes), vehicle_.octane.value_or(0));
    return found == std::end(kOctanes) ? -1 : int(found - std::begin(kOctanes));
}

QStringList VehicleFormRows::models() const { return geo::VehicleHints::modelsFor(vehicle_.make); }

bool VehicleFormRows::showsGearboxAndTrailer() const { return VehicleEdits::offersGearboxAndTrailer(vehicle_.type); }

bool VehicleFormRows::showsOctane() const { return VehicleEdits::takesOctane(vehicle_.fuel); }

VehicleValue VehicleFormRows::chooseType(int index) const { return edited(vehicle_, index, &VehicleEdits::chooseType); }

VehicleValue VehicleFormRows::toggleDrive(int index) const {
    return edited(vehicle_, index, &VehicleEdits::toggleDrive);
}

VehicleValue VehicleFormRows::toggleFuel(int index) const { return edited(vehicle_, index, &VehicleEdits::toggleFuel); }

VehicleValue VehicleFormRows::toggleGearbox(int index) const {
    return edited(vehicle_, index, &VehicleEdits::toggleGearbox);
}

VehicleValue VehicleFormRows::toggleOctane(int index) const {
    if (index < 0 || index >= int(std::size(kOctanes)))
        return VehicleValue(vehicle_);
    return VehicleValue(VehicleEdits::toggleOctane(vehicle_, kOctanes[index]));
}

VehicleValue VehicleFormRows::withMake(const QString& make) const {
    return copyWith(vehicle_, &VehicleDto::make, make);
}

VehicleValue VehicleFormRows::withModel(const QString& model) const {
    return copyWith(vehicle_, &VehicleDto::model, model);
}

VehicleValue VehicleFormRows::withColor(const QString& color) const {
    return copyWith(vehicle_, &VehicleDto::color, color);
}

VehicleValue VehicleFormRows::withPlate(const QString& plate) const {
    return copyWith(vehicle_, &VehicleDto::plate, plate);
}

VehicleValue VehicleFormRows::withPlateOther(bool other) const {
    return VehicleValue(VehicleEdits::setPlateOther(vehicle_, other));
}

VehicleValue VehicleFormRows::withTrailer(bool trailer) const {
    return VehicleValue(VehicleEdits::setTrailer(vehicle_, trailer));
}

}  // namespace velmora::ui::components
