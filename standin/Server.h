#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "standin/Assistant.h"
#include "standin/Dispatch.h"
#include "standin/EventHub.h"
#include "standin/Options.h"
#include "standin/ReferenceBase.h"
#include "standin/RequestFlow.h"
#include "standin/Store.h"
#include "standin/Views.h"

namespace velmora::standin {

// Everything a route works with. Built once; the store is guarded by its mutex, the hub by its own.
struct Context {
    Context(const Options& options, std::string secret, Clock clock);

    Options options;
    std::string secret;
    std::string baseUrl;  // known once the port is bound
    Store store;
    ReferenceBase reference;
    RequestTiming timing;
    Assistant assistant;
    Dispatch dispatch;
    EventHub hub;
    Views views;
    RequestFlow flow;
};

// One call of a route: the exchange, the signed-in user and the readers of path, query and body.
class Call {
public:
    Call(Context& context, const httplib::Request& request, httplib::Response& response, User* user);

    Context& context;
    const httplib::Request& http;
    httplib::Response& answer;

    User& user() const;
    Id id(std::size_t group = 1) const;  // a path id; 404 unless it is a signed 64-bit decimal
    std::string segment(std::size_t group) const;
    // The body read as the record; a body that does not read is refused with 400 by the route wrapper.
    template <class T>
    T body() const {
        return model::decode<T>(QByteArrayView(http.body.data(), qsizetype(http.body.size())));
    }
    double number(const char* key) const;  // a required query number; 400 otherwise
    std::optional<std::string> query(const char* key) const;
    // The bytes of the one-part form's part "file"; 400 when there is none.
    std::string uploadedFile() const;

    template <class T>
    void send(const T& record, int status = 200) {
        sendJson(model::toJson(record), status);
    }
    void sendJson(const Json& value, int status = 200);
    void sendRequest(const Request& request);  // as the signed-in user sees it
    void sendNothing();                        // 204
    void sendPage(const std::string& html);

private:
    User* user_;
};

enum class Access { Anyone, SignedIn };

class Server {
public:
    using Handler = std::function<void(Call&)>;

    Server(const Options& options, std::string secret, Clock clock);
    ~Server();

    // Binds 127.0.0.1 at the configured port (0: a free one) and returns the port.
    std::uint16_t bind();
    void run();   // serves until stop(), expiring searches on its own clock meanwhile
    void stop();  // ends every events stream and stops serving; safe from another thread

    Context& context() { return *context_; }

    void get(const std::string& pattern, Access access, Handler handler);
    void post(const std::string& pattern, Access access, Handler handler);
    void put(const std::string& pattern, Access access, Handler handler);
    void patch(const std::string& pattern, Access access, Handler handler);
    void remove(const std::string& pattern, Access access, Handler handler);

private:
    httplib::Server::Handler wrap(Access access, Handler handler);
    void expireUntilStopped(std::stop_token stop);

    std::unique_ptr<Context> context_;
    httplib::Server http_;
    std::condition_variable_any tick_;
    std::jthread expiry_;
};

void sendError(httplib::Response& response, int status, const std::string& error, const std::string& message,
               std::optional<model::OrderedMap<QString>> details = std::nullopt);

// The route families; each adds its paths to the server.
void addAuthRoutes(Server& server);
void addProfileRoutes(Server& server);
void addMapRoutes(Server& server);
void addReferenceRoutes(Server& server);
void addDraftRoutes(Server& server);
void addFollowUpRoutes(Server& server);
void addHelperRoutes(Server& server);
void addConversationRoutes(Server& server);
void addEventRoutes(Server& server);
void addPageRoutes(Server& server);

}  // namespace velmora::standin
