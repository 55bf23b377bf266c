/*
 * Defines the log category whose debug and info messages are off by default.
 */
#include "app/Log.h"

namespace velmora::app {

Q_LOGGING_CATEGORY(appLog, "velmora.app", QtWarningMsg)

}  // namespace velmora::app
