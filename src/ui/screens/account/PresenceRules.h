#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "model/Enumerations.h"
#include "model/LatLon.h"
#include "model/Me.h"

// What the presence block shows and sends, worked out from the presence the service reported.
namespace velmora::ui::screens::presence {

// The tabs in order; "off" has none.
inline const QList<model::PresenceMode> kTabs{model::PresenceMode::STREAM, model::PresenceMode::HOME,
                                              model::PresenceMode::HERE};
// The streaming intervals offered, in minutes.
inline const QList<qint32> kIntervalMinutes{1, 2, 5, 10, 15, 30};
// A temporary point shorter than this would expire before anyone could answer it.
inline constexpr qint32 kShortestTtlSec = 300;

// The tab showing `mode`; none for "off".
std::optional<int> tabOf(model::PresenceMode mode);

// How long a temporary point of the wheels' duration lives.
qint32 ttlSec(int hours, int minutes);

struct Duration {
    int hours = 0;
    int minutes = 0;
    bool operator==(const Duration&) const = default;
};
// The wheels' nearest duration not above what is left: hours capped at 23, minutes in steps of 5.
Duration wheelsFor(qint64 remainingSec);

// Seconds until the temporary point expires, from `now`; none without a readable expiry.
std::optional<qint64> remainingSec(const model::PresenceDto& presence, const QDateTime& now);
bool hereActive(const model::PresenceDto& presence, const QDateTime& now);

// "Сейчас: …" of the presence; `interval` stands in for a streaming interval the service left out.
// Streaming is said only while this device sends its fixes (`deviceStreams`).
QString statusLine(const model::PresenceDto& presence, qint32 interval, const QDateTime& now, bool deviceStreams);

// The home button: its text, then the home point to four decimals when there is one.
QString homeButtonLabel(const std::optional<model::LatLon>& home);

// The temporary point the service holds, when it holds both coordinates.
std::optional<model::LatLon> herePoint(const model::PresenceDto& presence);

}  // namespace velmora::ui::screens::presence
