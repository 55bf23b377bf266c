#pragma once

#include <QtGlobal>

namespace velmora::platform {

// Milliseconds on a clock that never jumps (the wall clock may), counted from its first reading.
qint64 steadyClockMs();

}  // namespace velmora::platform
