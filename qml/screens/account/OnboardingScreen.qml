import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The first-run wizard: consent, the vehicle, its equipment, readiness and the home point.
Screen {
    id: root

    readonly property OnboardingScreenModel model: OnboardingScreenModel {
        repo: Session.repo
        nav: root.nav
        savedStep: root.savedState.step ?? null
        onDone: root.done(null)
    }

    // The picker covers this screen; the step it comes back to is the one it left.
    function saveState() {
        return ({ step: root.model.step })
    }

    Flickable {
        id: flick
        objectName: "onboardingScroll"
        anchors.fill: parent
        visible: root.model.shown
        contentHeight: column.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            RowLayout {
                objectName: "progress"
                visible: root.model.step >= 0
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: root.model.bars
                    Rectangle {
                        required property bool modelData
                        Layout.fillWidth: true
                        implicitHeight: 4
                        radius: 2
                        color: modelData ? Theme.colors.primary : Theme.colors.surfaceVariant
                    }
                }
            }

            // Consent
            ColumnLayout {
                visible: root.model.step === OnboardingScreenModel.ConsentStep
                Layout.fillWidth: true
                spacing: 12
                OnboardingHeading {
                    title: Strings.get("appName")
                    hint: Strings.get("tagline")
                }
                CheckRow {
                    objectName: "consentRow"
                    text: Strings.get("login.consent")
                    Accessible.name: text
                    ticked: root.model.consent
                    onToggledTo: root.model.toggleConsent()
                }
                TextButton {
                    objectName: "privacy"
                    text: Strings.get("login.privacy")
                    onClicked: root.model.openPrivacy()
                }
                PrimaryButton {
                    objectName: "consentNext"
                    text: Strings.get("onb.next")
                    enabled: root.model.consent
                    busy: root.model.waiting.has(OnboardingScreenModel.Consent)
                    holdsWhileBusy: false
                    onClicked: root.model.next()
                }
            }

            // Vehicle
            ColumnLayout {
                visible: root.model.step === OnboardingScreenModel.VehicleStep
                Layout.fillWidth: true
                spacing: 12
                OnboardingHeading {
                    title: Strings.get("onb.vehicle.title")
                    hint: Strings.get("onb.vehicle.hint")
                }
                VehicleForm {
                    vehicle: root.model.vehicle
                    plateError: root.model.plateError
                    onEdited: (vehicle) => root.model.editVehicle(vehicle)
                }
                PrimaryButton {
                    objectName: "vehicleNext"
                    text: Strings.get("onb.next")
                    // Qt 6.4's qmllint gives a QStringList none of a script array's methods; the engine does.
                    busy: root.model.waiting.has(OnboardingScreenModel.AddVehicle) || root.model.waiting.has(OnboardingScreenModel.Vehicle)
                    holdsWhileBusy: root.model.pending.has(OnboardingScreenModel.AddVehicle)
                    onClicked: root.model.next()
                }
            }

            // Equipment
            ColumnLayout {
                visible: root.model.step === OnboardingScreenModel.EquipmentStep
                Layout.fillWidth: true
                spacing: 12
                OnboardingHeading {
                    title: Strings.get("onb.equipment.title")
                    hint: Strings.get("onb.equipment.hint")
                }
                EquipmentTiles {
                    visible: root.model.hasKnowledge
                    groups: root.model.equipmentGroups
                    selected: root.model.equipment
                    onToggled: (code) => root.model.toggleEquipment(code)
                }
                OnboardingButtons {
                    prefix: "equipment"
                    busy: root.model.waiting.has(OnboardingScreenModel.Equipment)
                    onNext: root.model.next()
                    onSkip: root.model.skip()
                }
            }

            // Readiness
            ColumnLayout {
                visible: root.model.step === OnboardingScreenModel.ReadinessStep
                Layout.fillWidth: true
                spacing: 12
                OnboardingHeading {
                    title: Strings.get("onb.readiness.title")
                    hint: Strings.get("onb.readiness.hint")
                }
                Tiles {
                    visible: root.model.hasKnowledge
                    items: root.model.readinessTiles
                    selected: root.model.readiness
                    onToggled: (code) => root.model.toggleReadiness(code)
                }
                OnboardingButtons {
                    prefix: "readiness"
                    busy: root.model.waiting.has(OnboardingScreenModel.Readiness)
                    onNext: root.model.next()
                    onSkip: root.model.skip()
                }
            }

            // Home point
            ColumnLayout {
                visible: root.model.step >= OnboardingScreenModel.HomeStep
                Layout.fillWidth: true
                spacing: 12
                OnboardingHeading {
                    title: Strings.get("onb.presence.title")
                    hint: Strings.get("onb.presence.hint")
                }
                VText {
                    Layout.fillWidth: true
                    text: Strings.get("presence.home.desc")
                    color: Theme.muted
                }
                PrimaryButton {
                    objectName: "setHome"
                    text: Strings.get("presence.home.set")
                    onClicked: root.model.pickHome()
                }
                SecondaryButton {
                    objectName: "finish"
                    text: Strings.get("onb.done")
                    onClicked: root.model.finish()
                }
            }

            ErrorLine {
                objectName: "error"
                Layout.fillWidth: true
                text: root.model.error
                failures: root.model.failures
                scrolledIn: flick
            }
        }
    }
}
