/*
 * Defines the platform code's log category, silent below warnings by default.
 */
#include "platform/Log.h"

namespace velmora::platform {

Q_LOGGING_CATEGORY(platformLog, "velmora.platform", QtWarningMsg)

}  // namespace velmora::platform
