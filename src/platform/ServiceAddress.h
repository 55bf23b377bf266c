#pragma once

#include <QString>

namespace velmora::platform {

// The service's base URL: the environment variable VELMORA_BASE_URL when set and not blank, else the
// compiled-in setting; trailing "/" removed.
QString serviceBaseUrl();

}  // namespace velmora::platform
