/*
 * Defines the module's logging category, with warnings as its default threshold.
 */
#include "data/Log.h"

namespace velmora::data {

Q_LOGGING_CATEGORY(dataLog, "velmora.data", QtWarningMsg)

}  // namespace velmora::data
