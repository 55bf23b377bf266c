#pragma once

#include "support/Latencies.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velmora::bench {

// A loopback HTTP service on threads of its own, so that its pace does not depend on the client's
// event loop: the first GET of "/api/events" gets `count` numbered events at `perSecond`, and the
// time each event's last byte went into the socket is noted; other GETs are answered by `answer`
// (a JSON body, or none for 404).
class EventFeed {
public:
    struct Pace {
        int perSecond = 100;
        int count = 1000;
    };
    using EventData = std::function<std::string(int number)>;  // the data of event `number`, from 0
    using Answer = std::function<std::optional<std::string>(std::string_view target)>;

    EventFeed(Pace pace, EventData data, Answer answer);
    ~EventFeed();

    int port() const { return port_; }
    // How many events have been written so far, and when each was handed to the socket (known
    // for an event as soon as its bytes can arrive).
    int sent() const { return sent_.load(std::memory_order_acquire); }
    Clock::time_point sentAt(int number) const {
        return Clock::time_point(Clock::duration(sentAt_[std::size_t(number)].load(std::memory_order_acquire)));
    }

private:
    void acceptLoop();
    void serve(int socket);
    void stream(int socket);

    Pace pace_;
    EventData data_;
    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> streamTaken_ = false;
    std::atomic<int> sent_ = 0;
    std::unique_ptr<std::atomic<Clock::rep>[]> sentAt_;
    std::mutex mutex_;
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace velmora::bench
