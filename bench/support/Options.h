#pragma once

namespace velmora::bench {

// The positive whole number given after `name` on the command line, else `fallback`.
int optionOr(int argc, char** argv, const char* name, int fallback);

// Lets the event loop run for that long: the client's network and timers go on meanwhile.
void runFor(int ms);

}  // namespace velmora::bench
