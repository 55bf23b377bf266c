/*
 * Defines the UI's logging category, which by default passes only warnings and worse.
 */
#include "ui/Log.h"

namespace velmora::ui {

Q_LOGGING_CATEGORY(uiLog, "velmora.ui", QtWarningMsg)

}  // namespace velmora::ui
