#pragma once

#include "async/TaskScope.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace velmora::async {

// A cancellable pause of some milliseconds, given to code whose timing tests want to drive by hand
// (debounces, timed hints). The real one is TaskScope::delay.
using Sleep = std::function<QCoro::Task<>(int ms)>;

inline Sleep realSleep() { return &TaskScope::delay; }

}  // namespace velmora::async
