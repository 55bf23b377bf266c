/*
 * Defines the apiLog category; debug and info messages are off by default.
 */
#include "api/Log.h"

namespace velmora::api {

Q_LOGGING_CATEGORY(apiLog, "velmora.api", QtWarningMsg)

}  // namespace velmora::api
