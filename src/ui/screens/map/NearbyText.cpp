/*
 * Picks one of three string keys by which counts are above zero, so 0 waiting and 3 helpers gives
 * the helpers text with 3; zero or negative counts are left out.
 */
#include "ui/screens/map/NearbyText.h"

#include "strings/Strings.h"

namespace velmora::ui::screens {

std::optional<QString> nearbyText(qint32 waiting, qint32 helpers) {
    if (waiting > 0 && helpers > 0)
        return Strings::format(QStringLiteral("map.nearby.both"), waiting, helpers);
    if (helpers > 0)
        return Strings::format(QStringLiteral("map.nearby.helpers"), helpers);
    if (waiting > 0)
        return Strings::format(QStringLiteral("map.nearby.requests"), waiting);
    return std::nullopt;
}

}  // namespace velmora::ui::screens
