#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

#include "async/TaskScope.h"
#include "model/Me.h"
#include "model/ProfileBodies.h"
#include "ui/Navigation.h"
#include "ui/components/OnItsWay.h"
#include "ui/components/Question.h"

namespace velmora::data {
class Repo;
}

namespace velmora::ui::screens {

// The profile's presence block: whether and where the service may send the user requests. Every
// change goes to the service as a presence update; device streaming is started only here, and
// every other write stops it first.
//
// The tab and the temporary point's duration are kept in the screen's saved state, so a trip to
// the point picker sends the duration the wheels showed and comes back to the same tab, unless the
// service's mode has a tab of its own: the shown tab follows the mode.
class LocationSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the profile screen's model")
    Q_PROPERTY(QList<QString> tabs READ tabs CONSTANT)
    Q_PROPERTY(int seg READ seg NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool noSkills READ noSkills NOTIFY changed)
    Q_PROPERTY(QString streamDescription READ streamDescription NOTIFY changed)
    // The interval chips, and the index of the one matching the interval (-1 when none does).
    Q_PROPERTY(QList<QString> intervalLabels READ intervalLabels CONSTANT)
    Q_PROPERTY(int intervalIndex READ intervalIndex NOTIFY changed)
    Q_PROPERTY(bool batteryWarning READ batteryWarning NOTIFY changed)
    Q_PROPERTY(bool streamOnShown READ streamOnShown NOTIFY changed)
    Q_PROPERTY(QString homeButtonLabel READ homeButtonLabel NOTIFY changed)
    Q_PROPERTY(bool homeReceiving READ homeReceiving NOTIFY changed)
    Q_PROPERTY(bool homeSwitchEnabled READ homeSwitchEnabled NOTIFY changed)
    Q_PROPERTY(bool homeNotSet READ homeNotSet NOTIFY changed)
    Q_PROPERTY(bool countdownShown READ countdownShown NOTIFY changed)
    Q_PROPERTY(QString countdownLabel READ countdownLabel NOTIFY changed)
    Q_PROPERTY(int hours READ hours NOTIFY changed)
    Q_PROPERTY(int minutes READ minutes NOTIFY changed)
    // Grows whenever the wheels must be built again to show values set from outside.
    Q_PROPERTY(int wheelSession READ wheelSession NOTIFY changed)
    Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY changed)
    Q_PROPERTY(bool applyShown READ applyShown NOTIFY changed)
    Q_PROPERTY(bool offEnabled READ offEnabled NOTIFY changed)
    // "Not taking requests" asks first: it takes the place of the streaming button the moment that
    // one is pressed, so a double press would otherwise turn off what the first press turned on.
    Q_PROPERTY(velmora::ui::components::Question* offQuestion READ offQuestion CONSTANT)
    // A presence update is on its way to the service.
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    struct Hooks {
        std::function<void(const QString&)> onError;
        std::function<void()> onSaved;
    };

    LocationSectionModel(data::Repo& repo, Hooks hooks, QObject* parent = nullptr);
    ~LocationSectionModel() override;

    // Restores what saveState() gave (or, without it, what the section left on its last visit while
    // signed in) and starts following the user and the picker's result.
    void start(const QVariantMap& saved);
    QVariantMap saveState() const;
    // Where "now" comes from; the wall clock unless a test says otherwise.
    void setClock(std::function<QDateTime()> clock);

    Q_INVOKABLE void chooseTab(int index);
    Q_INVOKABLE void chooseInterval(int minutes);
    Q_INVOKABLE void chooseIntervalAt(int index);
    Q_INVOKABLE void turnStreamOn();
    Q_INVOKABLE void setHomeReceiving(bool on);
    Q_INVOKABLE void editDuration();
    Q_INVOKABLE void setDuration(int hours, int minutes);
    Q_INVOKABLE void applyDuration();
    Q_INVOKABLE void turnOff();
    // The point picker for the home point, or for where the user is now, at the point held.
    Q_INVOKABLE void pickHome(velmora::ui::Navigation* nav) const;
    Q_INVOKABLE void pickHere(velmora::ui::Navigation* nav) const;

    QStringList tabs() const;
    int seg() const { return seg_; }
    QString status() const;
    bool noSkills() const;
    QString streamDescription() const;
    QStringList intervalLabels() const;
    int intervalIndex() const;
    qint32 interval() const { return interval_; }
    bool batteryWarning() const { return interval_ == 60; }
    // Also where the service still holds a stream this device no longer sends (after a restart).
    bool streamOnShown() const;
    QString homeButtonLabel() const;
    // The switch and the off button show the mode on its way while an update runs, and an edit is
    // compared with it: turned back during the update, the switch is sent again after it.
    bool homeReceiving() const { return intendedMode() == model::PresenceMode::HOME; }
    bool homeSwitchEnabled() const { return presence().home.has_value(); }
    bool homeNotSet() const { return !presence().home; }
    bool countdownShown() const;
    QString countdownLabel() const;
    int hours() const { return hours_; }
    int minutes() const { return minutes_; }
    int wheelSession() const { return wheelSession_; }
    bool editingTime() const { return editingTime_; }
    QString totalLabel() const;
    bool applyShown() const;
    // By the mode in force, not the one on its way: the button still takes a press while its own
    // call waits, as every button does.
    bool offEnabled() const { return mode() != model::PresenceMode::OFF; }
    components::Question* offQuestion() const { return off_; }
    bool saving() const { return saving_ > 0; }

Q_SIGNALS:
    void changed();

private:
    model::PresenceDto presence() const;
    model::PresenceMode mode() const { return presence().mode; }
    model::PresenceMode intendedMode() const { return modeOnItsWay_.basis(mode()); }
    void followInterval();
    bool hereActive() const;
    void followPresence();
    void restartClock();
    void takePicked();
    void storeHome(model::LatLon point);
    void update(model::PresenceUpdate p, bool stream);
    void streamFromHere(std::optional<qint32> before);
    void restoreStreaming();
    model::PresenceUpdate hereUpdate(model::LatLon point) const;

    data::Repo& repo_;
    Hooks hooks_;
    std::function<QDateTime()> clock_ = &QDateTime::currentDateTimeUtc;
    int seg_ = 0;
    qint32 interval_;
    int hours_ = 3;
    int minutes_ = 0;
    bool editingTime_ = false;
    components::Question* off_ = new components::Question(this);
    int wheelSession_ = 0;
    QDateTime now_;
    model::PresenceMode seenMode_ = model::PresenceMode::OFF;
    // The clock runs while the user holds a temporary point, and starts over with each new expiry.
    std::optional<std::pair<model::PresenceMode, std::optional<QString>>> clockKey_;
    QTimer tick_;
    int saving_ = 0;  // presence updates on their way
    components::OnItsWay<model::PresenceMode> modeOnItsWay_;
    std::optional<qint32> seenInterval_;  // the streaming interval the presence last told
    quint64 intervalChoices_ = 0;
    async::TaskScope scope_;  // last: its tasks unwind while the members above are alive
};

}  // namespace velmora::ui::screens
