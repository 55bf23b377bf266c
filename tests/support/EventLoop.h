#pragma once

#include <functional>

namespace velmora::test {

// Runs the event loop until `done` holds or `limitMs` has passed; returns
// whether `done` held. The limit only keeps a broken test from hanging.
bool runUntil(const std::function<bool()>& done, int limitMs = 5000);

// Runs the event loop for `ms` milliseconds.
void runFor(int ms);

}  // namespace velmora::test
