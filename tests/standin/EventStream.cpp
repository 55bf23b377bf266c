/*
 * Reads server-sent events over HTTP on a background thread and lets a test wait for what it
 * needs. The HTTP callbacks feed raw bytes to consume, which cuts them into frames and stores
 * events and comments. The waiting methods sleep on one condition variable until their condition
 * holds or patience runs out. One mutex guards all that both threads touch.
 */
#include "standin/EventStream.h"

#include <httplib.h>

namespace velmora::standin::testing {

EventStream::EventStream(const std::string& baseUrl, const std::string& token)
    : http_(std::make_unique<httplib::Client>(baseUrl)) {
    http_->set_read_timeout(60, 0);
    httplib::Headers headers{{"Authorization", "Bearer " + token}, {"Accept", "text/event-stream"}};
    reader_ = std::thread([this, headers] {
        auto result = http_->Get(
            "/api/events", headers,
            [this](const httplib::Response& response) {
                std::lock_guard lock(mutex_);
                status_ = response.status;
                contentType_ = response.get_header_value("Content-Type");
                // False from either callback makes the client abandon the request, which is how
                // stopping_ ends a stream that still delivers data.
                return !stopping_;
            },
            [this](const char* data, std::size_t length) {
                consume(data, length);
                std::lock_guard lock(mutex_);
                return !stopping_;
            });
        std::lock_guard lock(mutex_);
        // Fills in the status only when the response callback never set it; with no response at
        // all it stays 0.
        if (result && status_ == 0)
            status_ = result->status;
        ended_ = true;
        changed_.notify_all();
    });
    waitFor([](const nlohmann::ordered_json& event) { return event.value("type", "") == "connected"; });
}

EventStream::~EventStream() {
    {
        // The lock must be released before the join: the reader takes the same mutex on its way
        // out and would otherwise never finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    http_->stop();
    reader_.join();
}

void EventStream::consume(const char* data, std::size_t length) {
    std::lock_guard lock(mutex_);
    pending_.append(data, length);
    // A network read may end anywhere, so an unfinished frame stays in pending_. After "data:
    // {}\n\nda" one event is stored and "da" waits for the rest.
    for (auto end = pending_.find("\n\n"); end != std::string::npos; end = pending_.find("\n\n")) {
        std::string frame = pending_.substr(0, end);
        pending_.erase(0, end + 2);
        if (frame.rfind(":", 0) == 0) {
            ++comments_;
        } else if (frame.rfind("data: ", 0) == 0) {
            events_.push_back(nlohmann::ordered_json::parse(frame.substr(6), nullptr, false));
        }
    }
    changed_.notify_all();
}

std::optional<nlohmann::ordered_json> EventStream::waitFor(
    const std::function<bool(const nlohmann::ordered_json&)>& matches, std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    std::optional<nlohmann::ordered_json> found;
    // The condition is checked before any sleep, so an event already stored is found even with
    // zero patience. The end of the stream also wakes the wait, leaving `found` empty. `matches`
    // runs with the mutex held and must not call this object's methods.
    changed_.wait_for(lock, patience, [&] {
        for (const auto& event : events_) {
            if (matches(event)) {
                found = event;
                return true;
            }
        }
        return ended_;
    });
    return found;
}

std::optional<nlohmann::ordered_json> EventStream::waitFor(const std::string& type, std::int64_t requestId) {
    return waitFor([&](const nlohmann::ordered_json& event) {
        return event.value("type", "") == type && event.value("requestId", std::int64_t{0}) == requestId;
    });
}

bool EventStream::waitForComment(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    // The count is never reset, so a comment that came before the call satisfies it too.
    return changed_.wait_for(lock, patience, [this] { return comments_ > 0; });
}

bool EventStream::waitForEnd(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [this] { return ended_; });
}

int EventStream::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string EventStream::contentType() const {
    std::lock_guard lock(mutex_);
    return contentType_;
}

}  // namespace velmora::standin::testing
