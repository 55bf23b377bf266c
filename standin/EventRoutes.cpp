/*
 * Turns a hub subscription into a server-sent events response. openStream subscribes and prepares
 * the greeting, then hands the server a provider that is called again for each chunk, long after
 * openStream has returned. The provider therefore owns the subscription and the greeting through
 * shared pointers, and the hub must outlive the stream.
 */
#include <memory>

#include "standin/ApiError.h"
#include "standin/Server.h"

// The events stream: "connected" first, then every event for the signed-in user, with a comment line
// whenever the stream has been silent for the keep-alive period.
namespace velmora::standin {
namespace {

std::string frame(const std::string& data) { return "data: " + data + "\n\n"; }

void openStream(Call& call) {
    Context& context = call.context;
    const Id userId = call.user().id;
    // Comes before the greeting is made, so an event published in between waits in the queue and
    // follows it.
    auto subscription = context.hub.subscribe(userId);
    if (!subscription)
        throw ApiError(503, "unavailable", "Сервис временно недоступен");
    auto greeting = std::make_shared<std::string>(
        frame(eventData(Event{.type = QStringLiteral("connected"), .at = isoTimestamp(context.store.now())})));
    const auto idle = context.options.keepAlive;
    call.answer.status = 200;
    call.answer.set_chunked_content_provider(
        "text/event-stream",
        [subscription, greeting, idle](std::size_t, httplib::DataSink& sink) {
            std::string chunk;
            if (!greeting->empty()) {
                // The swap leaves the greeting empty, which sends later calls to the queue.
                chunk.swap(*greeting);
            } else {
                std::string data;
                switch (subscription->next(idle, data)) {
                    case EventHub::Subscription::Wake::Event:
                        chunk = frame(data);
                        break;
                    case EventHub::Subscription::Wake::Idle:
                        // A line that starts with a colon is a comment to an event stream client,
                        // so it keeps the connection busy without raising an event.
                        chunk = ": keep-alive\n\n";
                        break;
                    case EventHub::Subscription::Wake::Closed:
                        // Ends the response properly, so the client can tell a close from a cut.
                        sink.done();
                        return true;
                    case EventHub::Subscription::Wake::Dropped:
                        return false;  // the connection ends without the stream's last chunk
                }
            }
            return sink.write(chunk.data(), chunk.size());
        },
        [&hub = context.hub, userId, subscription](bool) { hub.unsubscribe(userId, subscription); });
}

}  // namespace

void addEventRoutes(Server& server) { server.get("/api/events", Access::SignedIn, openStream); }

}  // namespace velmora::standin
