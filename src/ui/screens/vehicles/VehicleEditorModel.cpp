#include "ui/screens/vehicles/VehicleEditorModel.h"

#include "geo/Plate.h"
#include "strings/Strings.h"
#include "ui/components/PlateInput.h"

namespace velmora::ui::screens {
namespace {

// The vehicle as far as the form edits it.
model::VehicleDto formPart(model::VehicleDto v) {
    v.id.reset();
    v.equipment.clear();
    v.current = false;
    return v;
}

bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

// The user's edits of the form over what the form does not edit, as `listed` has it.
model::VehicleDto overListed(model::VehicleDto edits, const model::VehicleDto& listed) {
    edits.id = listed.id;
    edits.equipment = listed.equipment;
    edits.current = listed.current;
    return edits;
}

const QString kBase = QStringLiteral("base");
const QString kWorking = QStringLiteral("vehicle");

}  // namespace

void VehicleEditorModel::setInitial(const model::VehicleDto& initial) {
    if (initial == initial_)
        return;
    const bool keepEdits = formPart(initial) == formPart(initial_) || editedSinceSaving(initial);
    const model::VehicleDto next = keepEdits ? overListed(vehicle_, initial) : initial;
    initial_ = initial;
    vehicle_ = next;
    Q_EMIT initialChanged();
    Q_EMIT vehicleChanged();  // also when only `initial` moved: whether saving is allowed follows both
}

// The answer of the save on its way, when the user has edited the copy since it was handed over.
bool VehicleEditorModel::editedSinceSaving(const model::VehicleDto& initial) const {
    return saving_ && handed_.latest() && formPart(initial) == formPart(*handed_.latest()) && vehicle_ != handedFrom_;
}

bool VehicleEditorModel::canSave() const {
    const model::VehicleDto& basis = saving_ ? handed_.basis(initial_) : initial_;
    return filled(vehicle_.make) && filled(vehicle_.model) && filled(vehicle_.color) && filled(vehicle_.plate) &&
           vehicle_ != basis;
}

void VehicleEditorModel::setSaving(bool saving) {
    if (saving == saving_)
        return;
    saving_ = saving;
    if (!saving)
        handed_.clear();
    Q_EMIT savingChanged();
    Q_EMIT vehicleChanged();  // whether saving is allowed follows what it is compared with
}

QString VehicleEditorModel::missing() const {
    const std::pair<const QString*, const char*> fields[] = {
        {&vehicle_.make, "make"}, {&vehicle_.model, "model"}, {&vehicle_.color, "color"}, {&vehicle_.plate, "plate"}};
    QStringList names;
    for (const auto& [value, key] : fields) {
        if (!filled(*value))
            names << Strings::get(QStringLiteral("vehicles.missing.") + QLatin1String(key));
    }
    return names.isEmpty() ? QString() : Strings::format(QStringLiteral("vehicles.missing"), names.join(u", "));
}

void VehicleEditorModel::edit(const model::VehicleDto& vehicle) {
    if (vehicle != vehicle_) {
        setVehicle(vehicle);
        Q_EMIT typed(components::VehicleValue(vehicle_));
    }
    setPlateError(QString());
}

QVariant VehicleEditorModel::kept(const model::VehicleDto& base, const model::VehicleDto& working) {
    return QVariantMap{{kBase, QVariant::fromValue(base)}, {kWorking, QVariant::fromValue(working)}};
}

// Edits of a vehicle the service has changed since in what the form edits would undo that change.
void VehicleEditorModel::resume(const QVariant& kept) {
    const QVariantMap map = kept.toMap();
    const QVariant base = map.value(kBase);
    const QVariant working = map.value(kWorking);
    if (!base.canConvert<model::VehicleDto>() || !working.canConvert<model::VehicleDto>() ||
        formPart(base.value<model::VehicleDto>()) != formPart(initial_))
        return;
    setVehicle(overListed(working.value<model::VehicleDto>(), initial_));
}

void VehicleEditorModel::save() {
    if (const auto error = components::plateError(vehicle_)) {
        setPlateError(*error);
        return;
    }
    setPlateError(QString());
    model::VehicleDto handed = vehicle_;
    handed.plate =
        vehicle_.plateOther ? geo::Plate::normalizeOther(vehicle_.plate) : geo::Plate::normalize(vehicle_.plate);
    handed_.start(handed);
    handedFrom_ = vehicle_;
    Q_EMIT saved(components::VehicleValue(handed));
}

void VehicleEditorModel::setDeletable(bool deletable) {
    if (deletable == deletable_)
        return;
    deletable_ = deletable;
    delete_->closeUnless(deletable);
    Q_EMIT deletableChanged();
}

void VehicleEditorModel::confirmDelete() {
    delete_->dismiss();
    Q_EMIT deleteConfirmed();
}

void VehicleEditorModel::setVehicle(const model::VehicleDto& vehicle) {
    if (vehicle == vehicle_)
        return;
    vehicle_ = vehicle;
    Q_EMIT vehicleChanged();
}

void VehicleEditorModel::setPlateError(const QString& error) {
    if (error == plateError_)
        return;
    plateError_ = error;
    Q_EMIT plateErrorChanged();
}

}  // namespace velmora::ui::screens
