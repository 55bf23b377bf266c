/*
 * Picks one of two texts by whether the platform reports a location service, asking it anew on
 * each call.
 */
#include "ui/screens/LocationFailure.h"

#include "platform/PlatformServices.h"
#include "strings/Strings.h"

namespace velmora::ui::screens {

QString locationFailure(const platform::PlatformServices& platform) {
    return Strings::get(platform.locationServicePresent() ? QStringLiteral("map.locationDenied")
                                                          : QStringLiteral("map.locationMissing"));
}

}  // namespace velmora::ui::screens
