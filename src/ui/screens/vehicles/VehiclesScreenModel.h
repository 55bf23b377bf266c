#pragma once

#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "data/PendingCodes.h"
#include "model/Me.h"
#include "ui/components/EquipmentGroup.h"
#include "ui/components/Tile.h"
#include "ui/components/VehicleValue.h"
#include "ui/screens/ScreenModel.h"
#include "ui/screens/vehicles/VehicleCardRow.h"

namespace velmora::ui::screens {

// The user's vehicles: one card per vehicle, at most one thing open at a time (a card or the
// new-vehicle section), equipment per vehicle and the readiness tiles. Every change goes to the
// service at once and the user it answers with is stored; the screen draws from the stored user.
//
// Buttons stay live while calls run, except the new vehicle's save, which waits for its call so
// that a double tap adds one vehicle. Toggles of equipment and readiness build on the list still
// on its way and reach the service one call at a time; they are the signed-in account's, so leaving
// the screen loses none.
class VehiclesScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY shownChanged)
    Q_PROPERTY(velmora::ui::components::KeyedListModel* cards READ cards CONSTANT)
    Q_PROPERTY(bool newOpen READ newOpen NOTIFY shownChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY shownChanged)
    Q_PROPERTY(QList<velmora::ui::components::EquipmentGroup> equipmentGroups READ equipmentGroups NOTIFY shownChanged)
    Q_PROPERTY(QList<velmora::ui::components::Tile> readinessTiles READ readinessTiles NOTIFY shownChanged)
    Q_PROPERTY(QList<QString> readiness READ readiness NOTIFY shownChanged)
    // The readiness tiles whose change is on its way.
    Q_PROPERTY(QList<QString> readinessWaiting READ readinessWaiting NOTIFY shownChanged)
    Q_PROPERTY(velmora::ui::components::VehicleValue blankVehicle READ blankVehicle CONSTANT)

public:
    // What the screen runs: the first three on one vehicle, which its card shows as it waits.
    enum class Action { MakeCurrent, SaveVehicle, DeleteVehicle, AddVehicle };
    Q_ENUM(Action)

    // `open` when nothing is open.
    static constexpr qint64 kNothingOpen = 0;
    // `open` while the new-vehicle section is.
    static constexpr qint64 kNewOpen = -1;

    explicit VehiclesScreenModel(QObject* parent = nullptr);

    // Both the user and the reference knowledge are there; before that the screen shows the base's
    // loading state.
    bool ready() const;
    VehicleCardRows* cards() { return &cards_; }
    qint64 open() const { return open_; }
    bool newOpen() const { return open_ == kNewOpen; }
    bool canDelete() const;
    QList<components::EquipmentGroup> equipmentGroups() const;
    QList<components::Tile> readinessTiles() const;
    QStringList readiness() const;
    QStringList readinessWaiting() const;
    // The equipment tiles of the vehicle whose change is on its way.
    QStringList equipmentWaiting(qint64 id) const;
    QStringList equipmentOf(qint64 id) const;
    static components::VehicleValue blankVehicle() { return {}; }

    Q_INVOKABLE void openNew();
    // Edit and collapse of a card: opens it, or closes it when it is the open one.
    Q_INVOKABLE void toggleCard(qint64 id);
    Q_INVOKABLE void makeCurrent(qint64 id);
    Q_INVOKABLE void saveVehicle(qint64 id, const velmora::ui::components::VehicleValue& vehicle) {
        saveVehicle(id, vehicle.vehicle());
    }
    void saveVehicle(qint64 id, const model::VehicleDto& vehicle);
    Q_INVOKABLE void deleteVehicle(qint64 id);
    Q_INVOKABLE void toggleEquipment(qint64 id, const QString& code);
    // The new vehicle as its editor handed it over; its card opens once the service has it.
    Q_INVOKABLE void addVehicle(const velmora::ui::components::VehicleValue& vehicle) { addVehicle(vehicle.vehicle()); }
    void addVehicle(const model::VehicleDto& vehicle);
    Q_INVOKABLE void toggleReadiness(const QString& code);
    // The open editor's copy after each edit of the user's: kept for the signed-in account, so that
    // leaving the screen (back, another tab) loses no half-filled vehicle. The editor opens again
    // with it on return, until it is saved or the user opens or closes an editor; the new vehicle's
    // copy waits through other editors until the vehicle is added.
    Q_INVOKABLE void keepTyped(qint64 key, const velmora::ui::components::VehicleValue& vehicle);
    // What the editor of `key` resumes from (VehicleEditorModel::resume), or nothing.
    Q_INVOKABLE QVariant typedFor(qint64 key) const;

Q_SIGNALS:
    void shownChanged();

protected:
    void attached() override;

private:
    using Put = std::function<QCoro::Task<model::Me>(api::VelmoraApi&, QStringList)>;

    // The stored user and knowledge, or null; QML may read the properties before the repository is set.
    const model::Me* me() const;
    const geo::Knowledge* knowledge() const;
    const model::VehicleDto* vehicle(qint64 id) const;
    // The editor an unsent form was kept for, while it can still open.
    std::optional<qint64> typedKey() const;
    void call(const ScreenAction& action, std::function<QCoro::Task<model::Me>()> send,
              std::optional<qint64> openAfter = std::nullopt);
    // Marks `key`'s editor as the one to open again on return, with `kept` as its copy.
    void keepOpenTyped(qint64 key, const QVariant& kept);
    void sendToggles(data::PendingCodes& pending, Put put);
    void store(const model::Me& me);
    void setOpen(qint64 open);
    void rebuild();

    VehicleCardRows cards_;
    qint64 open_ = kNothingOpen;
    bool openChosen_ = false;  // `open` starts from the first user seen, once
};

}  // namespace velmora::ui::screens
