/*
 * Turns a reported presence and a moment passed in as `now` into the numbers and texts of the
 * presence block. The functions keep no state and never read the clock themselves, so a caller has
 * to call again with a new `now` to move a countdown. Expiry is worked out only in `remainingSec`;
 * `hereActive` and the status text build on it, so they agree when given the same `now`.
 */
#include "ui/screens/account/PresenceRules.h"

#include <algorithm>

#include "model/Timestamp.h"
#include "strings/Strings.h"
#include "ui/components/Numbers.h"
#include "ui/components/Wheels.h"

namespace velmora::ui::screens::presence {

// The result is the mode's position in `kTabs`, so reordering that list changes it.
std::optional<int> tabOf(model::PresenceMode mode) {
    const qsizetype index = kTabs.indexOf(mode);
    return index < 0 ? std::nullopt : std::optional(int(index));
}

// The floor applies to the sum: 0 h 0 min gives 300, while 1 h 30 min gives 5400.
qint32 ttlSec(int hours, int minutes) { return std::max(kShortestTtlSec, hours * 3600 + minutes * 60); }

// Rounds down throughout: 5000 s is 1 h with 1400 s over, which is 23 min and becomes 20. The hour
// cap leaves the minutes alone, so 25 h reads 23:00, and a negative rest reads 0:00.
Duration wheelsFor(qint64 remainingSec) {
    const qint64 left = std::max<qint64>(0, remainingSec);
    const int hours = int(std::min<qint64>(23, left / 3600));
    const int minutes = int((left % 3600) / 60) / components::minuteWheel::kStep * components::minuteWheel::kStep;
    return {hours, std::min(55, minutes)};
}

std::optional<qint64> remainingSec(const model::PresenceDto& presence, const QDateTime& now) {
    if (!presence.expiresAt)
        return std::nullopt;
    const std::optional<QDateTime> expires = model::parseTimestamp(*presence.expiresAt);
    if (!expires)
        return std::nullopt;
    // Whole seconds towards zero, as a countdown reads.
    return now.msecsTo(*expires) / 1000;
}

// The comparison is strict, so the last part of a second, which `remainingSec` cuts to 0, already
// counts as expired.
bool hereActive(const model::PresenceDto& presence, const QDateTime& now) {
    const std::optional<qint64> left = remainingSec(presence, now);
    return presence.mode == model::PresenceMode::HERE && left && *left > 0;
}

namespace {

QString statusText(const model::PresenceDto& presence, qint32 interval, const QDateTime& now, bool deviceStreams) {
    switch (presence.mode) {
        case model::PresenceMode::HOME:
            return Strings::get(QStringLiteral("presence.home.status"));
        case model::PresenceMode::HERE:
            if (hereActive(presence, now)) {
                // `remainingSec` has a value here because `hereActive` just accepted the same
                // presence and `now`. An expired point leaves the switch and reads like no
                // presence.
                return Strings::format(QStringLiteral("presence.here.status"),
                                       components::formatHms(*remainingSec(presence, now)));
            }
            break;
        case model::PresenceMode::STREAM:
            if (!deviceStreams)
                return Strings::get(QStringLiteral("presence.stream.idle"));
            // Whole minutes from seconds: 300 shows 5, and 90 shows 1.
            return Strings::format(QStringLiteral("presence.stream.status"),
                                   presence.intervalSec.value_or(interval) / 60);
        case model::PresenceMode::OFF:
            break;
    }
    return Strings::get(QStringLiteral("presence.none"));
}

}  // namespace

QString statusLine(const model::PresenceDto& presence, qint32 interval, const QDateTime& now, bool deviceStreams) {
    return Strings::format(QStringLiteral("presence.now"), statusText(presence, interval, now, deviceStreams));
}

QString homeButtonLabel(const std::optional<model::LatLon>& home) {
    QString label = Strings::get(QStringLiteral("presence.home.set"));
    if (home)
        label += QStringLiteral(" · ") + components::fixed(home->lat, 4) + QStringLiteral(", ") +
                 components::fixed(home->lon, 4);
    return label;
}

std::optional<model::LatLon> herePoint(const model::PresenceDto& presence) {
    if (!presence.lat || !presence.lon)
        return std::nullopt;
    return model::LatLon{*presence.lat, *presence.lon};
}

}  // namespace velmora::ui::screens::presence
