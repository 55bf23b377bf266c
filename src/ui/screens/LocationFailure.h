#pragma once

#include <QString>

namespace velmora::platform {
class PlatformServices;
}

namespace velmora::ui::screens {

// What a screen says when the device gave no position: access the user can allow in the settings, or,
// on a machine with no location service, that there is none to allow.
QString locationFailure(const platform::PlatformServices& platform);

}  // namespace velmora::ui::screens
