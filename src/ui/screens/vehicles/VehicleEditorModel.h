#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "model/VehicleDto.h"
#include "ui/components/OnItsWay.h"
#include "ui/components/Question.h"
#include "ui/components/VehicleValue.h"

namespace velmora::ui::screens {

// The state of the vehicle editor: a working copy of one vehicle, the plate's error text and
// the delete question, which closes once the caller stops offering deletion.
//
// The copy starts again from `initial` whenever the caller passes one that differs in a field the
// form edits; the plate error outlives that. A new `initial` that differs only in what the form
// does not edit (equipment, the current mark, the id) is taken into the copy without dropping the
// user's edits, so toggling equipment or making the vehicle current while editing loses nothing.
// While a save is on its way, an edit is compared with the vehicle it sends, and the save's answer
// keeps what the user edited since.
class VehicleEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velmora::ui::components::VehicleValue initial READ initialValue WRITE setInitialValue NOTIFY initialChanged)
    Q_PROPERTY(velmora::ui::components::VehicleValue vehicle READ vehicleValue NOTIFY vehicleChanged)
    Q_PROPERTY(QString plateError READ plateError NOTIFY plateErrorChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY vehicleChanged)
    Q_PROPERTY(QString missing READ missing NOTIFY vehicleChanged)
    // The caller offers deletion.
    Q_PROPERTY(bool deletable READ deletable WRITE setDeletable NOTIFY deletableChanged)
    Q_PROPERTY(velmora::ui::components::Question* deleteQuestion READ deleteQuestion CONSTANT)
    // The caller's save of this vehicle is on its way: edits are compared with what it sends.
    Q_PROPERTY(bool saving READ saving WRITE setSaving NOTIFY savingChanged)

public:
    using QObject::QObject;

    const model::VehicleDto& initial() const { return initial_; }
    void setInitial(const model::VehicleDto& initial);
    const model::VehicleDto& vehicle() const { return vehicle_; }
    QString plateError() const { return plateError_; }
    // Make, model, colour and plate filled in, and something changed.
    bool canSave() const;
    // Why the save button waits, when it is for fields left empty: the text that names them.
    QString missing() const;
    bool deletable() const { return deletable_; }
    void setDeletable(bool deletable);
    components::Question* deleteQuestion() const { return delete_; }
    bool saving() const { return saving_; }
    void setSaving(bool saving);

    // An edit the form reported: the copy becomes it and the plate error goes.
    Q_INVOKABLE void edit(const velmora::ui::components::VehicleValue& vehicle) { edit(vehicle.vehicle()); }
    void edit(const model::VehicleDto& vehicle);
    // Takes up edits made in an earlier editor of the same vehicle, as `kept` pairs them with the
    // vehicle they started from; edits of a vehicle that changed since in the form's fields are dropped.
    Q_INVOKABLE void resume(const QVariant& kept);
    static QVariant kept(const model::VehicleDto& base, const model::VehicleDto& working);
    // Checks the plate first: a rejected plate shows its error and nothing is handed over;
    // otherwise `saved` carries the copy with its plate normalised.
    Q_INVOKABLE void save();
    // The question's yes: `deleteConfirmed` follows.
    Q_INVOKABLE void confirmDelete();

Q_SIGNALS:
    void initialChanged();
    void vehicleChanged();
    void plateErrorChanged();
    void deletableChanged();
    void savingChanged();
    // The working copy after each edit of the user's.
    void typed(const velmora::ui::components::VehicleValue& vehicle);
    void saved(const velmora::ui::components::VehicleValue& vehicle);
    void deleteConfirmed();

private:
    components::VehicleValue initialValue() const { return components::VehicleValue(initial_); }
    void setInitialValue(const components::VehicleValue& initial) { setInitial(initial.vehicle()); }
    components::VehicleValue vehicleValue() const { return components::VehicleValue(vehicle_); }
    void setVehicle(const model::VehicleDto& vehicle);
    void setPlateError(const QString& error);
    bool editedSinceSaving(const model::VehicleDto& initial) const;

    model::VehicleDto initial_;
    model::VehicleDto vehicle_;
    QString plateError_;
    bool deletable_ = false;
    components::Question* delete_ = new components::Question(this);
    bool saving_ = false;
    // The vehicle the latest save handed over, and the working copy it was made from.
    components::OnItsWay<model::VehicleDto> handed_;
    model::VehicleDto handedFrom_;
};

}  // namespace velmora::ui::screens
