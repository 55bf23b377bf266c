#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "model/VehicleDto.h"
#include "ui/components/EquipmentGroup.h"
#include "ui/components/Tile.h"
#include "ui/components/VehicleValue.h"
#include "ui/screens/ScreenModel.h"

namespace velmora::model {
struct Me;
}

namespace velmora::ui::screens {

// The first-run wizard: consent, the vehicle, its equipment, the help the user is ready to give and
// a home point, each saved when its Next is pressed, and only ever forward. Every answer is a fresh
// user for the repository. The step is kept across the trip to the point picker, so the home point
// that comes back finds the wizard where the user left it. Presses run side by side; only adding the
// vehicle waits for its own first call, so a double press cannot add it twice.
//
// Nothing shows and no effect starts until there is a user.
class OnboardingScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // The step the screen saved before it was covered (a number), or null on a first showing.
    Q_PROPERTY(QVariant savedStep READ savedStep WRITE setSavedStep)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    // One flag per progress bar, shown from the vehicle step on.
    Q_PROPERTY(QList<bool> bars READ bars NOTIFY stepChanged)
    Q_PROPERTY(bool consent READ consent NOTIFY consentChanged)
    // The working copy the vehicle form edits.
    Q_PROPERTY(velmora::ui::components::VehicleValue vehicle READ vehicleValue NOTIFY vehicleChanged)
    Q_PROPERTY(QString plateError READ plateError NOTIFY vehicleChanged)
    Q_PROPERTY(bool hasKnowledge READ hasKnowledge NOTIFY knowledgeChanged)
    Q_PROPERTY(
        QList<velmora::ui::components::EquipmentGroup> equipmentGroups READ equipmentGroups NOTIFY knowledgeChanged)
    Q_PROPERTY(QList<velmora::ui::components::Tile> readinessTiles READ readinessTiles NOTIFY knowledgeChanged)
    Q_PROPERTY(QList<QString> equipment READ equipment NOTIFY equipmentChanged)
    Q_PROPERTY(QList<QString> readiness READ readiness NOTIFY readinessChanged)

public:
    // The steps in their order; the home step also stands for any step after it.
    enum Step { ConsentStep = -1, VehicleStep, EquipmentStep, ReadinessStep, HomeStep };
    Q_ENUM(Step)
    // What the screen runs, as its buttons wait for them; a later success takes back its own failure.
    enum class Action { Consent, Vehicle, AddVehicle, Equipment, Readiness, Home };
    Q_ENUM(Action)

    explicit OnboardingScreenModel(QObject* parent = nullptr);
    ~OnboardingScreenModel() override;

    QVariant savedStep() const { return savedStep_; }
    void setSavedStep(const QVariant& step);

    bool shown() const { return began_; }
    int step() const { return step_; }
    QList<bool> bars() const;
    bool consent() const { return consent_; }
    const model::VehicleDto& vehicle() const { return vehicle_; }
    QString plateError() const { return plateError_; }
    bool hasKnowledge() const;
    QList<components::EquipmentGroup> equipmentGroups() const;
    QList<components::Tile> readinessTiles() const;
    QStringList equipment() const { return equipment_; }
    QStringList readiness() const { return readiness_; }

    Q_INVOKABLE void toggleConsent();
    Q_INVOKABLE void openPrivacy();
    // The form's edited copy.
    Q_INVOKABLE void editVehicle(const velmora::ui::components::VehicleValue& vehicle) {
        editVehicle(vehicle.vehicle());
    }
    void editVehicle(const model::VehicleDto& vehicle);
    Q_INVOKABLE void toggleEquipment(const QString& code);
    Q_INVOKABLE void toggleReadiness(const QString& code);
    // The current step's Next; refused while the previous one is still on its way.
    Q_INVOKABLE void next();
    // The equipment and readiness steps may be passed over; nothing is sent.
    Q_INVOKABLE void skip();
    // Opens the point picker for the home point; without a back stack the wizard just ends.
    Q_INVOKABLE void pickHome();
    Q_INVOKABLE void finish();

Q_SIGNALS:
    void done();
    void shownChanged();
    void stepChanged();
    void consentChanged();
    void vehicleChanged();
    void knowledgeChanged();
    void equipmentChanged();
    void readinessChanged();

protected:
    void attached() override;

private:
    void begin();
    void enterStep(int step);
    void sendConsent();
    void sendVehicle();
    void sendEquipment();
    void sendReadiness();
    void takePickedHome();
    // Stores the user a call returned and moves on; a failure leaves both as they were. A `once`
    // action is refused while its first call runs.
    void save(std::function<QCoro::Task<model::Me>()> call, int then, const ScreenAction& action, bool once = false);

    components::VehicleValue vehicleValue() const { return components::VehicleValue(vehicle_); }

    QVariant savedStep_;
    bool began_ = false;
    int step_ = ConsentStep;
    bool consent_ = false;
    model::VehicleDto vehicle_;
    QString plateError_;
    QStringList equipment_;
    QStringList readiness_;
};

}  // namespace velmora::ui::screens
