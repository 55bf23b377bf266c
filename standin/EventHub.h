#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "model/SseEventDto.h"

namespace velmora::standin {

// One event of the events stream, as its data carries it.
using Event = model::SseEventDto;

std::string eventData(const Event& event);

// Per-user queues of events. Every open stream of a user gets every event for that user from the moment
// it subscribed; a stream closes when the hub closes. A cut drops every open stream at once, with the
// events it had not sent yet, and keeps new streams out until resumed, as a lost connection would.
class EventHub {
public:
    class Subscription {
    public:
        enum class Wake { Event, Idle, Closed, Dropped };
        // Waits up to `idle` for the next event: Event with its data, Idle when nothing came, Closed at the
        // end, Dropped when cut.
        Wake next(std::chrono::milliseconds idle, std::string& data);

    private:
        friend class EventHub;
        std::mutex mutex_;
        std::condition_variable wake_;
        std::deque<std::string> queue_;
        bool closed_ = false;
        bool dropped_ = false;
    };

    // None while cut.
    std::shared_ptr<Subscription> subscribe(std::int64_t userId);
    void unsubscribe(std::int64_t userId, const std::shared_ptr<Subscription>& subscription);
    void publish(std::int64_t userId, const Event& event);
    void close();  // wakes and ends every stream; later subscriptions start closed
    void cut();
    void resume();

private:
    std::mutex mutex_;
    bool closed_ = false;
    bool cut_ = false;
    std::multimap<std::int64_t, std::shared_ptr<Subscription>> subscriptions_;
};

}  // namespace velmora::standin
