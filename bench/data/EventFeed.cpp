/*
 * Serves HTTP on loopback: one thread accepts connections and gives each a thread of its own,
 * which gathers bytes into a buffer and answers the requests found there in turn. The first
 * request for the events stream turns its connection into a paced writer instead. Atomics carry
 * the stream's progress to other threads, and the mutex guards the socket list. Both callbacks run
 * on connection threads, so `answer` can be called from several at once.
 */
#include "data/EventFeed.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <stdexcept>

namespace velmora::bench {

namespace {

// A send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL turns a
// write to a reader that has gone into a false result rather than a SIGPIPE that would end the
// process.
bool writeAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

std::string jsonAnswer(int status, const std::string& body) {
    const char* reason = status == 200 ? "OK" : "Not Found";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The target of a request head ("GET /api/inbox HTTP/1.1") and the length of its body.
std::pair<std::string, std::size_t> parseHead(std::string_view head) {
    // For "GET /api/inbox HTTP/1.1" the spaces are at 3 and 14, so the target is the 10 characters
    // from 4.
    const std::size_t firstSpace = head.find(' ');
    const std::size_t secondSpace = head.find(' ', firstSpace + 1);
    std::string target(head.substr(firstSpace + 1, secondSpace - firstSpace - 1));
    std::size_t bodyLength = 0;
    // Starting with the line break ties the match to the start of a header line. Without the
    // header the body length stays 0.
    constexpr std::string_view kLength = "\r\ncontent-length:";
    std::string lower(head);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (const std::size_t at = lower.find(kLength); at != std::string::npos) {
        std::size_t from = at + kLength.size();
        while (from < lower.size() && lower[from] == ' ')
            ++from;
        std::from_chars(lower.data() + from, lower.data() + lower.size(), bodyLength);
    }
    return {std::move(target), bodyLength};
}

}  // namespace

EventFeed::EventFeed(Pace pace, EventData data, Answer answer)
    : pace_(pace),
      data_(std::move(data)),
      answer_(std::move(answer)),
      sentAt_(std::make_unique<std::atomic<Clock::rep>[]>(std::size_t(pace.count))) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one, which getsockname then reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

EventFeed::~EventFeed() {
    // The acceptor goes first, so no socket or thread is added after this. Shutting the sockets
    // down then wakes threads blocked in recv or send, and the descriptors are closed only once no
    // thread can still use them.
    stopping_ = true;
    acceptor_.join();
    {
        const std::lock_guard lock(mutex_);
        for (int socket : sockets_)
            ::shutdown(socket, SHUT_RDWR);
    }
    for (std::thread& thread : threads_)
        thread.join();
    for (int socket : sockets_)
        ::close(socket);
    ::close(listener_);
}

void EventFeed::acceptLoop() {
    while (!stopping_) {
        // The 50 ms limit lets the loop notice `stopping_` when nobody connects.
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0)
            continue;
        // Small events go out at once rather than waiting to be joined with the next one.
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const std::lock_guard lock(mutex_);
        sockets_.push_back(socket);
        threads_.emplace_back([this, socket] { serve(socket); });
    }
}

void EventFeed::serve(int socket) {
    std::string buffer;
    char bytes[4096];
    for (;;) {
        const std::size_t headEnd = buffer.find("\r\n\r\n");
        if (headEnd == std::string::npos) {
            const ssize_t received = ::recv(socket, bytes, sizeof bytes, 0);
            if (received <= 0)
                return;
            buffer.append(bytes, std::size_t(received));
            continue;
        }
        auto [target, bodyLength] = parseHead(std::string_view(buffer).substr(0, headEnd));
        // The 4 is the blank line after the head. Until the whole body is there, the head is
        // parsed again after each read.
        if (buffer.size() < headEnd + 4 + bodyLength) {
            const ssize_t received = ::recv(socket, bytes, sizeof bytes, 0);
            if (received <= 0)
                return;
            buffer.append(bytes, std::size_t(received));
            continue;
        }
        // Bytes past this request stay in the buffer as the start of the next one.
        buffer.erase(0, headEnd + 4 + bodyLength);
        // The target is tested first, so another request cannot use up the one stream; a later
        // events request goes to `answer_`.
        if (target.starts_with("/api/events") && !streamTaken_.exchange(true)) {
            stream(socket);
            return;
        }
        const std::optional<std::string> body = answer_(target);
        if (!writeAll(socket, body ? jsonAnswer(200, *body) : jsonAnswer(404, R"({"error":"not_found"})")))
            return;
    }
}

void EventFeed::stream(int socket) {
    if (!writeAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"))
        return;
    const auto period = std::chrono::nanoseconds(1'000'000'000 / pace_.perSecond);
    const Clock::time_point start = Clock::now();
    for (int number = 0; number < pace_.count && !stopping_; ++number) {
        // Due times count from the start, so a late event does not delay those after it: at 100 a
        // second, event 3 is due at 30 ms.
        std::this_thread::sleep_until(start + number * period);
        const std::string event = "data: " + data_(number) + "\n\n";
        // Noted before the write: a reader may hold the bytes before the write call has returned.
        sentAt_[std::size_t(number)].store(Clock::now().time_since_epoch().count(), std::memory_order_release);
        if (!writeAll(socket, event))
            return;
        sent_.store(number + 1, std::memory_order_release);
    }
    ::shutdown(socket, SHUT_WR);
}

}  // namespace velmora::bench
