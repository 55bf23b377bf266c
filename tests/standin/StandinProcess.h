#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::standin::testing {

// The velmora-standin executable running on a free port of 127.0.0.1 for the lifetime of this object.
// The port is read from the first line the process prints; the demo logins are "driver", "helper1" and
// "helper2", all signed in with secret().
class StandinProcess {
public:
    struct Settings {
        std::string secret = "e2e-secret";
        std::uint64_t seed = 7;
        int keepAliveMs = 250;
        std::vector<std::string> flags;  // further options, e.g. shortened request timings
    };

    StandinProcess();
    explicit StandinProcess(Settings settings);
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    std::uint16_t port() const { return port_; }
    std::string baseUrl() const;
    const std::string& secret() const { return settings_.secret; }

    bool running();
    // Sends SIGTERM and waits; returns the exit status (or -1 when the process did not exit normally).
    int terminate();

private:
    Settings settings_;
    pid_t pid_ = -1;
    int output_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace velmora::standin::testing
