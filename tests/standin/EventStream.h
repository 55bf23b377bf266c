#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Client;
}

namespace velmora::standin::testing {

// Reads the events stream of one user on a thread of its own and keeps every event's data. The constructor
// returns once the stream is open (its "connected" event came) or failed, so no later event is missed.
class EventStream {
public:
    EventStream(const std::string& baseUrl, const std::string& token);
    ~EventStream();

    // The first event (from the start of the stream) that matches, waiting for it as long as `patience`
    // allows; none when it did not come.
    std::optional<nlohmann::ordered_json> waitFor(const std::function<bool(const nlohmann::ordered_json&)>& matches,
                                                  std::chrono::milliseconds patience = std::chrono::seconds(20));
    // An event of this type about this request.
    std::optional<nlohmann::ordered_json> waitFor(const std::string& type, std::int64_t requestId);

    // Waits for a keep-alive comment, or for the end of the stream; false when it did not come.
    bool waitForComment(std::chrono::milliseconds patience = std::chrono::seconds(20));
    bool waitForEnd(std::chrono::milliseconds patience = std::chrono::seconds(20));

    int status() const;
    std::string contentType() const;

private:
    void consume(const char* data, std::size_t length);

    std::unique_ptr<httplib::Client> http_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string pending_;
    std::vector<nlohmann::ordered_json> events_;
    std::string contentType_;
    int comments_ = 0;
    bool ended_ = false;
    bool stopping_ = false;
    int status_ = 0;
};

}  // namespace velmora::standin::testing
