#pragma once

#include <QString>

#include <functional>

#include "async/TaskScope.h"

namespace velmora::ui::screens {

// Runs `body` in `scope` and hands a failure to `onFailure`: a service failure with its message,
// any other with "". A cancelled body reports nothing.
async::Job launchReported(async::TaskScope& scope, std::function<QCoro::Task<>()> body,
                          std::function<void(const QString&)> onFailure);

}  // namespace velmora::ui::screens
