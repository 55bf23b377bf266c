#pragma once

#include <functional>

namespace velmora::test {

// How long a wait for what a user would see may take before its test fails. The limit only keeps a
// broken test from hanging: a passing wait ends as soon as what it waits for holds, so it sits far
// above what the slowest loaded machine needs. Qt's own waits (for a window to show or take the
// keyboard) are given it too, in place of their five seconds.
inline constexpr int kPatienceMs = 60000;

// Runs the event loop until `done` holds or `limitMs` has passed; returns whether `done` held.
bool runUntil(const std::function<bool()>& done, int limitMs = kPatienceMs);

// Runs the event loop for `ms` milliseconds.
void runFor(int ms);

// Runs the event loop until a timer started now, a little longer than `ms`, has fired: by then every
// timer of the client of at most `ms` started earlier has fired too (Qt fires timers in the order
// they end), and what it started at once (a call's reply, a state) can be read. A test that expects
// nothing to happen after a delay of the client's waits for this, then reads that state.
void runPastTimers(int ms);

// Runs what is queued now, posted calls and zero-time timers: what a signal handled "later" does.
inline void runQueued() { runPastTimers(0); }

}  // namespace velmora::test
