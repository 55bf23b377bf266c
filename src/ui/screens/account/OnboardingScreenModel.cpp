#include "ui/screens/account/OnboardingScreenModel.h"

#include <algorithm>

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "geo/VehicleEdits.h"
#include "model/Model.h"
#include "platform/PlatformServices.h"
#include "ui/Session.h"
#include "ui/components/PlateInput.h"
#include "ui/components/ToggleList.h"

namespace velmora::ui::screens {

namespace {

constexpr int kBars = 4;

}  // namespace

OnboardingScreenModel::OnboardingScreenModel(QObject* parent) : ScreenModel(parent) {}

// The calls in flight store their user after their awaits only; nothing of this model is touched
// while they unwind.
OnboardingScreenModel::~OnboardingScreenModel() = default;

void OnboardingScreenModel::setSavedStep(const QVariant& step) { savedStep_ = step; }

void OnboardingScreenModel::attached() {
    connect(&repo(), &data::Repo::knowledgeChanged, this, &OnboardingScreenModel::knowledgeChanged);
    // Bindings may have read the base before the repository was given.
    Q_EMIT knowledgeChanged();
    if (repo().me())
        begin();
    else
        connect(&repo(), &data::Repo::meChanged, this, [this] {
            if (repo().me())
                begin();
        });
}

void OnboardingScreenModel::begin() {
    if (began_)
        return;
    began_ = true;
    // Steps only go forward: a saved step never takes the user back before what the service knows.
    const int byConsent = repo().me()->consentGiven ? VehicleStep : ConsentStep;
    bool savedOk = false;
    const int saved = savedStep_.toInt(&savedOk);
    enterStep(savedOk ? std::max(saved, byConsent) : byConsent);
    Q_EMIT shownChanged();
    connect(&repo(), &data::Repo::pickedChanged, this, &OnboardingScreenModel::takePickedHome);
    takePickedHome();
}

// A step's values start from the user as the service last gave it, when the step first shows.
void OnboardingScreenModel::enterStep(int step) {
    step_ = step;
    const std::optional<model::Me>& me = repo().me();
    if (me && step == VehicleStep) {
        vehicle_ = me->vehicle.value_or(model::VehicleDto{});
        plateError_.clear();
        Q_EMIT vehicleChanged();
    } else if (me && step == EquipmentStep) {
        equipment_ = me->equipment;
        Q_EMIT equipmentChanged();
    } else if (me && step == ReadinessStep) {
        readiness_ = me->readiness;
        Q_EMIT readinessChanged();
    }
    Q_EMIT stepChanged();
}

QList<bool> OnboardingScreenModel::bars() const {
    QList<bool> bars;
    for (int i = 0; i < kBars; ++i)
        bars.append(step_ >= i);
    return bars;
}

bool OnboardingScreenModel::hasKnowledge() const { return repoPointer() && repo().knowledge().has_value(); }

QList<components::EquipmentGroup> OnboardingScreenModel::equipmentGroups() const {
    return hasKnowledge() ? components::equipmentGroups(repo().knowledge()->equipment)
                          : QList<components::EquipmentGroup>();
}

QList<components::Tile> OnboardingScreenModel::readinessTiles() const {
    return hasKnowledge() ? components::readinessTiles(repo().knowledge()->readiness) : QList<components::Tile>();
}

void OnboardingScreenModel::toggleConsent() {
    consent_ = !consent_;
    Q_EMIT consentChanged();
}

void OnboardingScreenModel::openPrivacy() {
    repo().platform().openUrl(session().baseUrl() + QStringLiteral("/privacy"));
}

void OnboardingScreenModel::editVehicle(const model::VehicleDto& vehicle) {
    vehicle_ = vehicle;
    plateError_.clear();
    Q_EMIT vehicleChanged();
}

void OnboardingScreenModel::toggleEquipment(const QString& code) {
    equipment_ = components::toggled(equipment_, code);
    Q_EMIT equipmentChanged();
}

void OnboardingScreenModel::toggleReadiness(const QString& code) {
    readiness_ = components::toggled(readiness_, code);
    Q_EMIT readinessChanged();
}

void OnboardingScreenModel::next() {
    if (!began_)
        return;
    switch (step_) {
        case ConsentStep:
            sendConsent();
            break;
        case VehicleStep:
            sendVehicle();
            break;
        case EquipmentStep:
            sendEquipment();
            break;
        case ReadinessStep:
            sendReadiness();
            break;
        default:
            break;  // the home step ends through the picker or "done"
    }
}

void OnboardingScreenModel::skip() {
    if (step_ == EquipmentStep || step_ == ReadinessStep)
        enterStep(step_ + 1);
}

void OnboardingScreenModel::pickHome() {
    if (navPointer())
        nav().openPicker(QStringLiteral("home"));
    else
        Q_EMIT done();
}

void OnboardingScreenModel::finish() { Q_EMIT done(); }

void OnboardingScreenModel::sendConsent() {
    if (!consent_)
        return;
    api::VelmoraApi* api = &repo().api();
    save([api] { return api->patchMe(model::MePatch{.consent = true}); }, VehicleStep, Action::Consent);
}

void OnboardingScreenModel::sendVehicle() {
    const std::optional<QString> error = components::plateError(vehicle_);
    plateError_ = error.value_or(QString());
    Q_EMIT vehicleChanged();
    if (error)
        return;
    // The plate sent is the one the check passed: normalised by its own format.
    model::VehicleDto vehicle = geo::VehicleEdits::forSaving(vehicle_);
    const std::optional<model::VehicleDto>& current = repo().me()->vehicle;
    api::VelmoraApi* api = &repo().api();
    if (current && current->id) {
        save([api, id = *current->id, vehicle] { return api->putVehicle(id, vehicle); }, EquipmentStep,
             Action::Vehicle);
    } else {
        vehicle.current = true;
        save([api, vehicle] { return api->addVehicle(vehicle); }, EquipmentStep, Action::AddVehicle, true);
    }
}

void OnboardingScreenModel::sendEquipment() {
    const std::optional<model::VehicleDto>& current = repo().me()->vehicle;
    if (!current || !current->id) {
        enterStep(ReadinessStep);
        return;
    }
    api::VelmoraApi* api = &repo().api();
    save([api, id = *current->id, codes = equipment_] { return api->putVehicleEquipment(id, codes); }, ReadinessStep,
         Action::Equipment);
}

void OnboardingScreenModel::sendReadiness() {
    api::VelmoraApi* api = &repo().api();
    save([api, codes = readiness_] { return api->putReadiness(codes); }, HomeStep, Action::Readiness);
}

// The home point comes back from the picker through the repository, whatever step shows; a point
// picked for another screen is left for that screen.
void OnboardingScreenModel::takePickedHome() {
    const std::optional<data::Picked>& picked = repo().picked();
    if (!picked || picked->purpose != u"home")
        return;
    const model::LatLon point = picked->point;
    repo().clearPicked();
    api::VelmoraApi* api = &repo().api();
    run(Action::Home, [this, api, point]() -> QCoro::Task<> {
        model::PresenceUpdate update;
        update.mode = model::PresenceMode::HOME;
        update.homeLat = point.lat;
        update.homeLon = point.lon;
        QCoro::Task<model::Me> saving = api->putPresence(update);
        repo().setMe(co_await std::move(saving));
        Q_EMIT done();
    });
}

// The steps only go forward: an answer that comes after the user skipped past its step leaves the
// step, and the choices made on it, as they are.
void OnboardingScreenModel::save(std::function<QCoro::Task<model::Me>()> call, int then, const ScreenAction& action,
                                 bool once) {
    Body body = [this, call = std::move(call), then]() -> QCoro::Task<> {
        QCoro::Task<model::Me> saving = call();
        repo().setMe(co_await std::move(saving));
        if (then > step_)
            enterStep(then);
    };
    if (once)
        runOnce(action, std::move(body));
    else
        run(action, std::move(body));
}

}  // namespace velmora::ui::screens
