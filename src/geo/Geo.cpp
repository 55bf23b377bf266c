/*
 * Turns optional metre and second counts into short Russian texts: an absent value is answered
 * first, then the size picks the unit and the precision.
 */
#include "geo/Geo.h"

#include <cmath>

namespace velmora::geo {

namespace {

QString missing() { return QStringLiteral("—"); }

// Halves go up (12.5 gives 13); the texts follow the double-precision value.
qint64 nearest(double value) { return static_cast<qint64>(std::floor(value + 0.5)); }

}  // namespace

QString Geo::formatDistance(std::optional<qint32> metres) {
    if (!metres)
        return missing();
    if (*metres <= 999)
        return QStringLiteral("%1 м").arg(*metres);
    const double km = *metres / 1000.0;
    if (km < 10) {
        // Rounding in whole tenths lets one number supply both digits: 1349 m is 13.49 tenths,
        // rounds to 13, and prints as "1,3".
        const qint64 tenths = nearest(km * 10);
        return QStringLiteral("%1,%2 км").arg(tenths / 10).arg(tenths % 10);
    }
    return QStringLiteral("%1 км").arg(nearest(km));
}

QString Geo::formatEta(std::optional<qint32> seconds) {
    if (!seconds)
        return missing();
    if (*seconds < 60)
        return QStringLiteral("~1 мин");
    // Integer division drops the spare seconds: 3900 s gives 1 hour and 300 / 60 = 5 minutes.
    if (*seconds >= 3600)
        return QStringLiteral("~%1 ч %2 мин").arg(*seconds / 3600).arg(*seconds % 3600 / 60);
    return QStringLiteral("~%1 мин").arg(nearest(*seconds / 60.0));
}

}  // namespace velmora::geo
