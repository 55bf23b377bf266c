#include "ui/screens/vehicles/VehiclesScreenModel.h"

#include <QPointer>

#include "api/VelmoraApi.h"
#include "ui/components/ShownText.h"
#include "ui/screens/vehicles/VehicleEditorModel.h"

namespace velmora::ui::screens {
namespace {

// A vehicle without an id (the service gives every stored one an id) still shows, under a key no id
// takes, and its card offers nothing that needs the service to know it.
qint64 cardKey(const model::VehicleDto& vehicle, qsizetype index) { return vehicle.id.value_or(-2 - index); }

// The first vehicle the service lists that was not there before.
qint64 addedId(const model::Me& me, const QSet<qint64>& before) {
    for (const model::VehicleDto& vehicle : me.vehicles) {
        if (!vehicle.id || !before.contains(*vehicle.id))
            return vehicle.id.value_or(VehiclesScreenModel::kNothingOpen);
    }
    return VehiclesScreenModel::kNothingOpen;
}

// The account's unsent form of this screen: the open editor's key, the vehicle it started from and
// the copy as the user left it; the new vehicle's copy is kept apart, until it is added.
const QString kTyped = QStringLiteral("vehicle");
const QString kKey = QStringLiteral("key");
const QString kEditor = QStringLiteral("editor");
const QString kNewTyped = QStringLiteral("newVehicle");

}  // namespace

VehiclesScreenModel::VehiclesScreenModel(QObject* parent) : ScreenModel(parent) {
    loadsOnEntry();
    clearErrorOnStart();
}

void VehiclesScreenModel::attached() {
    connect(&repo(), &data::Repo::meChanged, this, &VehiclesScreenModel::rebuild);
    connect(&repo(), &data::Repo::knowledgeChanged, this, &VehiclesScreenModel::rebuild);
    connect(this, &ScreenModel::waitingChanged, this, &VehiclesScreenModel::rebuild);
    followKnowledge();
    rebuild();
}

const model::Me* VehiclesScreenModel::me() const { return repoPointer() && repo().me() ? &*repo().me() : nullptr; }

const geo::Knowledge* VehiclesScreenModel::knowledge() const {
    return repoPointer() && repo().knowledge() ? &*repo().knowledge() : nullptr;
}

bool VehiclesScreenModel::ready() const { return me() && knowledge(); }

bool VehiclesScreenModel::canDelete() const { return me() && me()->vehicles.size() >= 2; }

QList<components::EquipmentGroup> VehiclesScreenModel::equipmentGroups() const {
    return knowledge() ? components::equipmentGroups(knowledge()->equipment) : QList<components::EquipmentGroup>();
}

QList<components::Tile> VehiclesScreenModel::readinessTiles() const {
    return knowledge() ? components::readinessTiles(knowledge()->readiness) : QList<components::Tile>();
}

QStringList VehiclesScreenModel::readiness() const {
    return me() ? repo().account().pendingReadiness().shown(me()->readiness) : QStringList();
}

QStringList VehiclesScreenModel::readinessWaiting() const {
    return me() ? repo().account().pendingReadiness().waiting(me()->readiness) : QStringList();
}

QStringList VehiclesScreenModel::equipmentWaiting(qint64 id) const {
    const model::VehicleDto* found = vehicle(id);
    return found ? repo().account().pendingEquipment(id).waiting(found->equipment) : QStringList();
}

QStringList VehiclesScreenModel::equipmentOf(qint64 id) const {
    const model::VehicleDto* found = vehicle(id);
    return found ? repo().account().pendingEquipment(id).shown(found->equipment) : QStringList();
}

const model::VehicleDto* VehiclesScreenModel::vehicle(qint64 id) const {
    if (!me())
        return nullptr;
    for (const model::VehicleDto& listed : me()->vehicles) {
        if (listed.id == id)
            return &listed;
    }
    return nullptr;
}

std::optional<qint64> VehiclesScreenModel::typedKey() const {
    const QVariantMap kept = repo().account().unsentForm(kTyped).toMap();
    const qint64 key = kept.value(kKey).toLongLong();
    if (kept.isEmpty() || (key != kNewOpen && !vehicle(key)))
        return std::nullopt;
    return key;
}

void VehiclesScreenModel::keepTyped(qint64 key, const components::VehicleValue& vehicle) {
    if (key != open_)
        return;
    const model::VehicleDto* listed = this->vehicle(key);
    const QVariant kept = VehicleEditorModel::kept(listed ? *listed : model::VehicleDto{}, vehicle.vehicle());
    if (key == kNewOpen)
        repo().account().keepUnsentForm(kNewTyped, kept);
    keepOpenTyped(key, key == kNewOpen ? QVariant() : kept);
}

QVariant VehiclesScreenModel::typedFor(qint64 key) const {
    if (key == kNewOpen)
        return repo().account().unsentForm(kNewTyped);
    return typedKey() == key ? repo().account().unsentForm(kTyped).toMap().value(kEditor) : QVariant();
}

void VehiclesScreenModel::keepOpenTyped(qint64 key, const QVariant& kept) {
    repo().account().keepUnsentForm(kTyped, QVariantMap{{kKey, key}, {kEditor, kept}});
}

void VehiclesScreenModel::openNew() { setOpen(kNewOpen); }

void VehiclesScreenModel::toggleCard(qint64 id) {
    if (vehicle(id))
        setOpen(open_ == id ? kNothingOpen : id);
}

void VehiclesScreenModel::makeCurrent(qint64 id) {
    if (vehicle(id))
        call({Action::MakeCurrent, QString::number(id)}, [this, id] { return repo().api().setCurrentVehicle(id); });
}

// The service replaces the vehicle whole: it gets the equipment as the tiles show it, so a save
// never undoes a toggle still on its way.
void VehiclesScreenModel::saveVehicle(qint64 id, const model::VehicleDto& edited) {
    if (!vehicle(id))
        return;
    model::VehicleDto sent = edited;
    sent.equipment = equipmentOf(id);
    // Named, so that the vehicle's editor knows its save is on its way.
    run({Action::SaveVehicle, QString::number(id)}, [this, id, sent]() -> QCoro::Task<> {
        QCoro::Task<model::Me> saving = repo().api().putVehicle(id, sent);
        store(co_await std::move(saving));
        if (typedKey() == id)
            repo().account().dropUnsentForm(kTyped);
    });
}

void VehiclesScreenModel::deleteVehicle(qint64 id) {
    if (vehicle(id) && canDelete())
        call(
            {Action::DeleteVehicle, QString::number(id)}, [this, id] { return repo().api().deleteVehicle(id); },
            kNothingOpen);
}

void VehiclesScreenModel::toggleEquipment(qint64 id, const QString& code) {
    const model::VehicleDto* found = vehicle(id);
    if (!found)
        return;
    data::PendingCodes& pending = repo().account().pendingEquipment(id);
    const bool start = pending.toggle(code, found->equipment);
    rebuild();
    if (start)
        sendToggles(pending,
                    [id](api::VelmoraApi& api, QStringList next) { return api.putVehicleEquipment(id, next); });
}

void VehiclesScreenModel::toggleReadiness(const QString& code) {
    if (!me())
        return;
    data::PendingCodes& pending = repo().account().pendingReadiness();
    const bool start = pending.toggle(code, me()->readiness);
    rebuild();
    if (start)
        sendToggles(pending, [](api::VelmoraApi& api, QStringList next) { return api.putReadiness(next); });
}

// Unlike the other calls, a second tap while the first is on its way adds nothing.
void VehiclesScreenModel::addVehicle(const model::VehicleDto& vehicle) {
    if (!me())
        return;
    QSet<qint64> before;
    for (const model::VehicleDto& listed : me()->vehicles) {
        if (listed.id)
            before.insert(*listed.id);
    }
    runOnce(Action::AddVehicle, [this, vehicle, before]() -> QCoro::Task<> {
        const model::Me me = co_await repo().api().addVehicle(vehicle);
        store(me);
        repo().account().dropUnsentForm(kNewTyped);
        setOpen(addedId(me, before));
    });
}

void VehiclesScreenModel::call(const ScreenAction& action, std::function<QCoro::Task<model::Me>()> send,
                               std::optional<qint64> openAfter) {
    run(action, [this, send = std::move(send), openAfter]() -> QCoro::Task<> {
        store(co_await send());
        if (openAfter)
            setOpen(*openAfter);
    });
}

// The account's: leaving the screen right after the taps must lose none, and a sign-out ends them.
void VehiclesScreenModel::sendToggles(data::PendingCodes& pending, Put put) {
    QPointer<VehiclesScreenModel> self(this);
    runForAccount([self, repo = &repo(), &pending, put = std::move(put)]() -> QCoro::Task<> {
        try {
            while (const std::optional<QStringList> next = pending.takeNext())
                repo->setMe(co_await put(repo->api(), *next));
        } catch (...) {
            pending.drop();
            if (self)
                self->rebuild();
            throw;
        }
    });
}

void VehiclesScreenModel::store(const model::Me& me) { repo().setMe(me); }

// Another editor opened, or this one closed: what a listed vehicle's editor held was left on
// purpose; the new vehicle's waits for its editor, which opens again on return while it is open.
void VehiclesScreenModel::setOpen(qint64 open) {
    if (open == open_)
        return;
    repo().account().dropUnsentForm(kTyped);
    if (open == kNewOpen && repo().account().unsentForm(kNewTyped).isValid())
        keepOpenTyped(kNewOpen, {});
    open_ = open;
    rebuild();
}

void VehiclesScreenModel::rebuild() {
    const model::Me* user = me();
    if (user && !openChosen_) {
        openChosen_ = true;
        // An editor the user left half-filled opens again; else the current vehicle's card.
        open_ = typedKey().value_or(user->vehicle && user->vehicle->id ? *user->vehicle->id : kNewOpen);
    }
    namespace shown = components::shown;
    QList<VehicleCardRow> rows;
    if (user) {
        shown::ScreenGlyphs glyphs;
        const auto line = [&glyphs](const QString& text) { return shown::bounded(text, shown::kLine, glyphs); };
        for (qsizetype i = 0; i < user->vehicles.size(); ++i) {
            const model::VehicleDto& v = user->vehicles[i];
            const qint64 key = cardKey(v, i);
            const QString row = QString::number(key);
            rows.append({key, v, line(v.make + u' ' + v.model), line(v.plate), line(v.color), v.current,
                         v.id && open_ == key, v.id ? equipmentOf(key) : v.equipment, equipmentWaiting(key),
                         waits({Action::MakeCurrent, row}), waits({Action::SaveVehicle, row}),
                         waits({Action::DeleteVehicle, row})});
        }
    }
    cards_.setRows(std::move(rows));
    Q_EMIT shownChanged();
}

}  // namespace velmora::ui::screens
