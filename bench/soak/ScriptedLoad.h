#pragma once

#include "standin/ServiceClient.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace velmora::bench {

// The traffic of many users against the stand-in, each kind on a thread of its own posting at a bounded
// pace over plain HTTP: the chosen helper of one request posting numbered track points to it, helpers
// moving their presence, and drivers taking requests through their lives (draft, publish, respond, choose,
// then cancelled or confirmed and completed). Every answer is counted; a failure is any answer other than
// the one the step expects, no answer included.
class ScriptedLoad {
public:
    struct Plan {
        std::string baseUrl;
        std::string secret;
        int users = 0;  // the stand-in's load users; user 1 is the followed client's pair
        std::int64_t trackedRequest = 0;
        int trackPointsPerSecond = 95;
        int presencePerSecond = 20;
        int requestDrivers = 5;  // load drivers 2..requestDrivers+1 each cycling requests
    };

    // The first load driver's request, published and given to the first load helper, who may then
    // post track points to it.
    static std::int64_t chosenRequest(standin::testing::ServiceClient& driver, const std::string& baseUrl,
                                      const std::string& secret);

    // How long a run of `seconds` warms up before its first memory figure: a fifth, at most a minute.
    static int warmUpMs(int seconds);

    // The number a track point carries; it comes back from the event's longitude.
    static double longitudeOf(int number);
    static int numberOf(double longitude);

    explicit ScriptedLoad(Plan plan);
    ~ScriptedLoad();  // stops and joins
    ScriptedLoad(const ScriptedLoad&) = delete;
    ScriptedLoad& operator=(const ScriptedLoad&) = delete;

    void stop();

    int trackPointsPosted() const { return trackPosted_; }
    long answers() const { return answers_; }
    long failures() const { return failures_; }
    int requestsClosed() const { return requestsClosed_; }

private:
    using Json = standin::testing::Json;

    void postTrack();
    void movePresence();
    void cycleRequests(int driver);
    bool expect(int status, const standin::testing::Answer& answer);
    template <class Step>
    void paced(int perSecond, Step step);

    Plan plan_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> trackPosted_{0};
    std::atomic<long> answers_{0};
    std::atomic<long> failures_{0};
    std::atomic<int> requestsClosed_{0};
    std::vector<std::thread> threads_;
};

}  // namespace velmora::bench
