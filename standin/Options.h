#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standin/RequestTiming.h"

namespace velmora::standin {

struct Options {
    std::uint16_t port = 8080;                   // 0 picks a free port
    std::optional<std::string> testSecret;       // none: a random one is made and printed
    std::uint64_t seed = 1;                      // drives meet codes and other demo choices
    std::chrono::milliseconds keepAlive{15000};  // silence after which the events stream sends a comment
    TimingOptions timing;
    std::uint32_t loadUsers = 0;  // drivers and helpers as many each, for a scripted load
    bool testControls = false;    // the paths by which a test cuts the streams or ends the searches; never shipped
};

// Reads the command line; throws std::invalid_argument with a readable text on a bad option.
Options parseOptions(const std::vector<std::string>& args);

std::string usage();

}  // namespace velmora::standin
