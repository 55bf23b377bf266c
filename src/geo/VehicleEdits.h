#pragma once

#include "model/Enumerations.h"
#include "model/VehicleDto.h"

#include <QtGlobal>

namespace velmora::geo {

// The edits a vehicle editor makes, each a copy of the vehicle with the fields that one control
// changes. They keep the editors' invariants: a motorcycle has the other plate format, no gearbox
// and no trailer; an octane only goes with petrol or hybrid fuel. Fields a rule does not name come
// back unchanged. Pure functions, safe on any thread.
class VehicleEdits {
public:
    VehicleEdits() = delete;

    // A tap on a type, also the one already chosen. Leaving MOTO clears the plate format MOTO set;
    // the plate text is left alone.
    static model::VehicleDto chooseType(const model::VehicleDto& v, model::VehicleType type);

    // Chip rows: the tapped value, or none when it is the one already set.
    static model::VehicleDto toggleDrive(const model::VehicleDto& v, model::Drive drive);
    static model::VehicleDto toggleGearbox(const model::VehicleDto& v, model::Gearbox gearbox);
    static model::VehicleDto toggleOctane(const model::VehicleDto& v, qint32 octane);
    // As the other rows, and the octane goes unless the resulting fuel is petrol or hybrid.
    static model::VehicleDto toggleFuel(const model::VehicleDto& v, model::Fuel fuel);

    // The plate-format switch. Turning it off brings the plate to the standard form at once, so the
    // standard check sees what the user will be saving.
    static model::VehicleDto setPlateOther(const model::VehicleDto& v, bool other);
    static model::VehicleDto setTrailer(const model::VehicleDto& v, bool trailer);

    // Whether the plate passes the check of the format the vehicle selects, after that format's
    // normalisation.
    static bool plateAcceptable(const model::VehicleDto& v);
    // The copy a save sends: the plate normalised by the vehicle's own format.
    static model::VehicleDto forSaving(const model::VehicleDto& v);

    // Whether the editor offers the rows that MOTO and the fuel hide.
    static bool offersGearboxAndTrailer(model::VehicleType type);
    static bool takesOctane(std::optional<model::Fuel> fuel);
};

}  // namespace velmora::geo
