#pragma once

#include <functional>

namespace velmora::test {

// Runs the event loop until `done` holds or `limitMs` has passed; returns
// whether `done` held. The limit only keeps a broken test from hanging: a passing wait ends as soon
// as `done` holds, so it sits far above what the slowest loaded machine needs.
bool runUntil(const std::function<bool()>& done, int limitMs = 60000);

// Runs the event loop for `ms` milliseconds.
void runFor(int ms);

}  // namespace velmora::test
