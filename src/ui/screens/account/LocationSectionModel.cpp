#include "ui/screens/account/LocationSectionModel.h"

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/Navigation.h"
#include "ui/components/Wheels.h"
#include "ui/screens/LocationFailure.h"
#include "ui/screens/account/PresenceRules.h"
#include "ui/screens/account/ReportedTask.h"

namespace velmora::ui::screens {

using model::PresenceMode;

namespace {

const QString kPresence = QStringLiteral("presence");
const QString kSeg = QStringLiteral("seg");
const QString kHours = QStringLiteral("hours");
const QString kMinutes = QStringLiteral("minutes");

bool isWheelDuration(int hours, int minutes) {
    return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 55 && minutes % components::minuteWheel::kStep == 0;
}

model::PresenceUpdate modeOnly(PresenceMode mode) {
    model::PresenceUpdate p;
    p.mode = mode;
    return p;
}

}  // namespace

LocationSectionModel::LocationSectionModel(data::Repo& repo, Hooks hooks, QObject* parent)
    : QObject(parent), repo_(repo), hooks_(std::move(hooks)) {
    interval_ = presence().intervalSec.value_or(model::kDefaultStreamIntervalSec);
    now_ = clock_();
    tick_.setInterval(1000);
    connect(&tick_, &QTimer::timeout, this, [this] {
        now_ = clock_();
        Q_EMIT changed();
    });
}

// The tab and the wheels the user set outlive the profile left by back as well, for as long as the
// account is signed in, as the professional application does.
LocationSectionModel::~LocationSectionModel() {
    if (repo_.me())
        repo_.account().keepUnsentForm(kPresence, saveState());
}

void LocationSectionModel::start(const QVariantMap& covered) {
    const QVariantMap saved = covered.contains(kSeg) ? covered : repo_.account().unsentForm(kPresence).toMap();
    seenMode_ = mode();
    followInterval();
    // The saved tab comes back first; the service's mode, when it has a tab, then wins over it, so a
    // streaming user back from the picker sees streaming again.
    if (saved.contains(kSeg))
        seg_ = std::clamp(saved.value(kSeg).toInt(), 0, int(presence::kTabs.size()) - 1);
    seg_ = presence::tabOf(seenMode_).value_or(seg_);
    const int hours = saved.value(kHours, hours_).toInt();
    const int minutes = saved.value(kMinutes, minutes_).toInt();
    if (isWheelDuration(hours, minutes)) {
        hours_ = hours;
        minutes_ = minutes;
    }
    connect(&repo_, &data::Repo::meChanged, this, &LocationSectionModel::followPresence);
    connect(&repo_, &data::Repo::pickedChanged, this, &LocationSectionModel::takePicked);
    restartClock();
    takePicked();
    Q_EMIT changed();
}

QVariantMap LocationSectionModel::saveState() const { return {{kSeg, seg_}, {kHours, hours_}, {kMinutes, minutes_}}; }

void LocationSectionModel::setClock(std::function<QDateTime()> clock) {
    clock_ = std::move(clock);
    now_ = clock_();
    Q_EMIT changed();
}

model::PresenceDto LocationSectionModel::presence() const {
    return repo_.me() ? repo_.me()->presence : model::PresenceDto{};
}

bool LocationSectionModel::hereActive() const { return presence::hereActive(presence(), now_); }

// The shown tab follows the service's mode whenever that mode changes to one with a tab.
void LocationSectionModel::followPresence() {
    const PresenceMode now = mode();
    if (now != seenMode_) {
        seenMode_ = now;
        if (const std::optional<int> tab = presence::tabOf(now))
            seg_ = *tab;
    }
    off_->closeUnless(offEnabled());
    followInterval();
    restartClock();
    Q_EMIT changed();
}

// The interval the service streams at is the one in force: a presence that tells a new one sets it.
void LocationSectionModel::followInterval() {
    const model::PresenceDto p = presence();
    const std::optional<qint32> told = p.mode == PresenceMode::STREAM ? p.intervalSec : std::nullopt;
    if (told != seenInterval_ && told)
        interval_ = *told;
    seenInterval_ = told;
}

void LocationSectionModel::restartClock() {
    const model::PresenceDto p = presence();
    const auto key = std::pair(p.mode, p.expiresAt);
    if (clockKey_ == key)
        return;
    clockKey_ = key;
    tick_.stop();
    now_ = clock_();
    if (p.mode == PresenceMode::HERE)
        tick_.start();
}

void LocationSectionModel::takePicked() {
    const std::optional<data::Picked> picked = repo_.picked();
    if (!picked)
        return;
    if (picked->purpose == u"home") {
        repo_.clearPicked();
        storeHome(picked->point);
    } else if (picked->purpose == u"here") {
        repo_.clearPicked();
        update(hereUpdate(picked->point), false);
    }
}

// A new home point; a user who took no requests at all starts taking them at home.
void LocationSectionModel::storeHome(model::LatLon point) {
    data::Repo* repo = &repo_;
    Hooks* hooks = &hooks_;
    launchReported(
        scope_,
        [repo, hooks, point]() -> QCoro::Task<> {
            QCoro::Task<model::Me> putting = repo->api().putHome(point);
            repo->setMe(co_await std::move(putting));
            if (repo->me() && repo->me()->presence.mode == PresenceMode::OFF) {
                QCoro::Task<model::Me> switching = repo->api().putPresence(modeOnly(PresenceMode::HOME));
                repo->setMe(co_await std::move(switching));
            }
            hooks->onSaved();
        },
        hooks_.onError);
}

void LocationSectionModel::update(model::PresenceUpdate p, bool stream) {
    platform::PlatformServices& device = repo_.platform();
    if (stream)
        device.startStream(p.intervalSec.value_or(interval_));
    else
        device.stopStream();
    ++saving_;
    const quint64 ticket = modeOnItsWay_.start(p.mode);
    Q_EMIT changed();
    launchReported(
        scope_,
        [this, p, ticket]() -> QCoro::Task<> {
            QCoro::Task<model::Me> putting = repo_.api().putPresence(p);
            const model::Me me = co_await std::move(putting);
            --saving_;
            modeOnItsWay_.end(ticket);
            repo_.setMe(me);
            Q_EMIT changed();
            hooks_.onSaved();
        },
        [this, ticket](const QString& message) {
            --saving_;
            modeOnItsWay_.end(ticket);
            restoreStreaming();
            hooks_.onError(message);
        });
}

// The service kept its mode, so the device goes back to what that mode needs, and the interval shown
// to the one it streams at.
void LocationSectionModel::restoreStreaming() {
    const model::PresenceDto p = presence();
    if (p.mode == PresenceMode::STREAM && p.intervalSec)
        interval_ = *p.intervalSec;
    if (p.mode == PresenceMode::STREAM)
        repo_.platform().startStream(p.intervalSec.value_or(interval_));
    else
        repo_.platform().stopStream();
    Q_EMIT changed();
}

model::PresenceUpdate LocationSectionModel::hereUpdate(model::LatLon point) const {
    model::PresenceUpdate p = modeOnly(PresenceMode::HERE);
    p.lat = point.lat;
    p.lon = point.lon;
    p.ttlSec = presence::ttlSec(hours_, minutes_);
    return p;
}

void LocationSectionModel::chooseTab(int index) {
    if (index < 0 || index >= presence::kTabs.size())
        return;
    seg_ = index;
    editingTime_ = false;
    Q_EMIT changed();
}

void LocationSectionModel::chooseInterval(int minutes) {
    if (!presence::kIntervalMinutes.contains(minutes))
        return;
    const qint32 before = interval_;
    interval_ = minutes * 60;
    ++intervalChoices_;
    Q_EMIT changed();
    if (mode() == PresenceMode::STREAM)
        streamFromHere(before);
}

void LocationSectionModel::chooseIntervalAt(int index) {
    if (index >= 0 && index < presence::kIntervalMinutes.size())
        chooseInterval(presence::kIntervalMinutes[index]);
}

void LocationSectionModel::turnStreamOn() {
    if (streamOnShown())
        streamFromHere(std::nullopt);
}

// A stream is announced with where the device is now: a point stored earlier would tell the service
// the user is somewhere they may long have left. Without a position nothing is sent, and the user is
// told why. Finding the device's position can take a while, and the section shows that it waits.
// A new interval that cannot be sent leaves the one in force (`before`) shown, unless the user chose
// another meanwhile.
void LocationSectionModel::streamFromHere(std::optional<qint32> before) {
    ++saving_;
    Q_EMIT changed();
    const auto notSent = [this, before, choice = intervalChoices_] {
        --saving_;
        if (before && choice == intervalChoices_)
            interval_ = *before;
        Q_EMIT changed();
    };
    launchReported(
        scope_,
        [this, notSent]() -> QCoro::Task<> {
            QCoro::Task<std::optional<model::LatLon>> locating = repo_.locate();
            const std::optional<model::LatLon> here = co_await std::move(locating);
            if (!here) {
                notSent();
                hooks_.onError(locationFailure(repo_.platform()));
                co_return;
            }
            --saving_;
            Q_EMIT changed();
            model::PresenceUpdate streaming = modeOnly(PresenceMode::STREAM);
            streaming.lat = here->lat;
            streaming.lon = here->lon;
            streaming.intervalSec = interval_;
            update(streaming, true);
        },
        [this, notSent](const QString& message) {
            notSent();
            hooks_.onError(message);
        });
}

void LocationSectionModel::setHomeReceiving(bool on) {
    if (on == homeReceiving() || (on && !homeSwitchEnabled()))
        return;
    update(modeOnly(on ? PresenceMode::HOME : PresenceMode::OFF), false);
}

void LocationSectionModel::editDuration() {
    const presence::Duration d = presence::wheelsFor(presence::remainingSec(presence(), now_).value_or(0));
    hours_ = d.hours;
    minutes_ = d.minutes;
    ++wheelSession_;
    editingTime_ = true;
    Q_EMIT changed();
}

void LocationSectionModel::setDuration(int hours, int minutes) {
    if (!isWheelDuration(hours, minutes) || (hours == hours_ && minutes == minutes_))
        return;
    hours_ = hours;
    minutes_ = minutes;
    Q_EMIT changed();
}

void LocationSectionModel::applyDuration() {
    const std::optional<model::LatLon> point = presence::herePoint(presence());
    if (!hereActive() || !point)
        return;
    editingTime_ = false;
    Q_EMIT changed();
    update(hereUpdate(*point), false);
}

void LocationSectionModel::turnOff() {
    off_->dismiss();
    if (offEnabled())
        update(modeOnly(PresenceMode::OFF), false);
}

void LocationSectionModel::pickHome(Navigation* nav) const {
    if (nav)
        nav->openPicker(QStringLiteral("home"), presence().home);
}

void LocationSectionModel::pickHere(Navigation* nav) const {
    if (nav)
        nav->openPicker(QStringLiteral("here"), presence::herePoint(presence()));
}

QStringList LocationSectionModel::tabs() const {
    QStringList labels;
    for (const PresenceMode mode : presence::kTabs)
        labels << Strings::get(QStringLiteral("presence.") + model::db(mode));
    return labels;
}

QString LocationSectionModel::status() const {
    return presence::statusLine(presence(), interval_, now_, repo_.platform().streaming());
}

bool LocationSectionModel::streamOnShown() const {
    return mode() != PresenceMode::STREAM || !repo_.platform().streaming();
}

bool LocationSectionModel::noSkills() const {
    return repo_.me() && mode() != PresenceMode::OFF && repo_.me()->equipment.isEmpty() &&
           repo_.me()->readiness.isEmpty();
}

QString LocationSectionModel::streamDescription() const {
    return Strings::format(QStringLiteral("presence.stream.desc"), interval_ / 60);
}

QStringList LocationSectionModel::intervalLabels() const {
    QStringList labels;
    for (const qint32 minutes : presence::kIntervalMinutes)
        labels << Strings::format(QStringLiteral("presence.minutes"), minutes);
    return labels;
}

// An interval the service set that no chip offers (say 90 s) selects none.
int LocationSectionModel::intervalIndex() const {
    if (interval_ % 60 != 0)
        return -1;
    return int(presence::kIntervalMinutes.indexOf(interval_ / 60));
}

QString LocationSectionModel::homeButtonLabel() const { return presence::homeButtonLabel(presence().home); }

bool LocationSectionModel::countdownShown() const { return hereActive() && !editingTime_; }

QString LocationSectionModel::countdownLabel() const {
    const std::optional<qint64> left = presence::remainingSec(presence(), now_);
    return Strings::format(QStringLiteral("presence.here.left"), components::formatHms(left.value_or(0)));
}

QString LocationSectionModel::totalLabel() const { return components::formatHms(hours_ * 3600 + minutes_ * 60); }

// Without the point a new duration has nowhere to go; picking a point sends one with it.
bool LocationSectionModel::applyShown() const { return hereActive() && presence::herePoint(presence()); }

}  // namespace velmora::ui::screens
