/*
 * Serves the HTTP API on the loopback address and keeps searches expiring while it runs. The
 * constructor builds the shared context, seeds it and registers the routes; bind() must come
 * before run(), which blocks until stop(). Each registered handler goes through wrap(), which
 * takes the store's mutex, ends overdue searches, finds the user behind the token and turns
 * exceptions into JSON errors. A background thread takes the same mutex for its own expiry pass,
 * so it and the handlers take turns on the store.
 */
#include "standin/Server.h"

#include <charconv>
#include <cmath>

#include "model/DecodeError.h"
#include "standin/ApiError.h"
#include "standin/ProDecision.h"
#include "standin/SeedData.h"
#include "standin/SeedLoad.h"
#include "standin/TestControls.h"
#include "standin/VkId.h"

namespace velmora::standin {
namespace {

// 16 MiB, uploads included. The library refuses a larger body with 413, and the error handler
// gives that answer its JSON text.
constexpr std::size_t kMaxBody = 16 * 1024 * 1024;
// A connection occupies its worker for as long as it is open, so open event streams count against
// this number.
constexpr std::size_t kWorkers = 64;
// How late a search may end after its moment: the owner and the helpers hear of it within this.
constexpr std::chrono::milliseconds kExpiryTick{250};

// Gives the text after "Bearer ", so "Bearer abc" yields "abc". A missing header, another scheme
// or an empty token all give nothing, which makes the caller anonymous and not an error yet.
std::optional<std::string> bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return header.substr(prefix.size());
}

// Names for failures that reach the error handler without a body, such as an unknown path. A
// status not listed keeps its number: 503 becomes "http_503".
std::string statusError(int status) {
    switch (status) {
        case 400:
            return "bad_request";
        case 401:
            return "unauthorized";
        case 404:
            return "not_found";
        case 405:
            return "method_not_allowed";
        case 413:
            return "too_large";
        default:
            return "http_" + std::to_string(status);
    }
}

std::string statusMessage(int status) {
    switch (status) {
        case 400:
            return "Неверный запрос";
        case 404:
            return "Не найдено";
        case 413:
            return "Слишком большой запрос";
        default:
            return "Ошибка " + std::to_string(status);
    }
}

}  // namespace

// Members are built in the order the struct declares them, not the order written here. The timing
// reads the reference base, and the views and the flow are handed the members above them, so
// reordering the declarations could pass on something not yet built.
Context::Context(const Options& options, std::string secret, Clock clock)
    : options(options),
      secret(std::move(secret)),
      store(options.seed, std::move(clock)),
      timing(options.timing.resolve(reference.waveParams())),
      assistant(reference),
      dispatch(reference),
      views(store, timing, dispatch),
      flow(store, hub, reference, timing, assistant, dispatch) {
    seedDemo(store);
    seedLoadUsers(store, options.loadUsers);
}

// The one shape of all error answers here, whether they come from a handler or from the library.
void sendError(httplib::Response& response, int status, const std::string& error, const std::string& message,
               std::optional<model::OrderedMap<QString>> details) {
    model::ErrorPayload payload{QString::fromStdString(error), QString::fromStdString(message), std::move(details)};
    response.status = status;
    response.set_content(model::encode(payload).toStdString(), "application/json; charset=utf-8");
}

Call::Call(Context& context, const httplib::Request& request, httplib::Response& response, User* user)
    : context(context), http(request), answer(response), user_(user) {}

// On a route open to anyone the user may be absent; a handler that calls this there still answers
// unauthorized to an anonymous caller.
User& Call::user() const {
    if (!user_)
        throw unauthorized();
    return *user_;
}

// Group 0 is the whole matched path, so the captured parts start at 1.
std::string Call::segment(std::size_t group) const {
    if (group >= http.matches.size())
        throw notFound("Не найдено");
    return http.matches[group].str();
}

Id Call::id(std::size_t group) const {
    const std::string text = segment(group);
    Id value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole segment has to be the number: "12abc" stops early and "99999999999999999999"
    // overflows, and both are answered as not found, like an id that does not exist. A minus sign
    // is accepted.
    if (error != std::errc{} || end != text.data() + text.size())
        throw notFound("Не найдено");
    return value;
}

double Call::number(const char* key) const {
    auto text = query(key);
    if (!text)
        throw badRequest(std::string("Не хватает параметра ") + key);
    double value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars also reads "inf" and "nan", which would upset later distance sums, hence the
    // finite check. "55,75" fails because reading stops at the comma.
    if (error != std::errc{} || end != text->data() + text->size() || !std::isfinite(value)) {
        throw badRequest(std::string("Параметр ") + key + " должен быть числом");
    }
    return value;
}

// A parameter that is present but empty comes back as an empty string, not as absent, so number()
// reports it as malformed and not as missing.
std::optional<std::string> Call::query(const char* key) const {
    if (!http.has_param(key))
        return std::nullopt;
    return http.get_param_value(key);
}

std::string Call::uploadedFile() const {
    if (http.has_file("file"))
        return http.get_file_value("file").content;
    // A part named by a bare token (name=file) is valid form data, but the form parser only reads
    // quoted names and files such a part under an empty name.
    if (http.files.size() == 1 && http.files.begin()->first.empty())
        return http.files.begin()->second.content;
    throw badRequest("Нужен файл в части file");
}

void Call::sendJson(const Json& value, int status) {
    answer.status = status;
    answer.set_content(value.dump(), "application/json; charset=utf-8");
}

// Needs a signed-in user, because the view depends on who is looking.
void Call::sendRequest(const Request& request) { send(context.views.request(request, user())); }

void Call::sendNothing() { answer.status = 204; }

void Call::sendPage(const std::string& html) {
    answer.status = 200;
    // The page may use inline styles and post forms to its own origin; scripts, images and
    // anything else it might load are blocked by the browser.
    answer.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    answer.set_content(html, "text/html; charset=utf-8");
}

Server::Server(const Options& options, std::string secret, Clock clock)
    : context_(std::make_unique<Context>(options, std::move(secret), std::move(clock))) {
    // The library takes ownership of the pool.
    http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http_.set_payload_max_length(kMaxBody);
    // An idle connection gives its worker back after two seconds.
    http_.set_keep_alive_timeout(2);
    http_.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}});
    http_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The library calls this for every error status, including those sendError() has already
        // answered; the empty check keeps their more precise body.
        if (response.body.empty())
            sendError(response, response.status, statusError(response.status), statusMessage(response.status));
    });
    // wrap() already answers every std::exception, so this is left for whatever gets past it.
    http_.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        sendError(response, 500, "internal", "Внутренняя ошибка");
    });
    // The library tries patterns in the order they were added and takes the first match, so where
    // two families overlap, this order decides.
    addAuthRoutes(*this);
    addProfileRoutes(*this);
    addMapRoutes(*this);
    addReferenceRoutes(*this);
    addDraftRoutes(*this);
    addFollowUpRoutes(*this);
    addHelperRoutes(*this);
    addConversationRoutes(*this);
    addEventRoutes(*this);
    addPageRoutes(*this);
    addVkIdRoutes(*this);
    addProDecisionRoutes(*this);
    addTestControlRoutes(*this);
}

// Members go in reverse order: the expiry thread is stopped and joined first, while the condition
// variable and the context it uses still exist.
Server::~Server() = default;

std::uint16_t Server::bind() {
    // Both branches end in a port or -1: the first call returns the port it found, the second only
    // whether binding worked.
    int port = context_->options.port == 0
                   ? http_.bind_to_any_port("127.0.0.1")
                   : (http_.bind_to_port("127.0.0.1", context_->options.port) ? context_->options.port : -1);
    if (port <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(context_->options.port));
    // Set here because with port 0 the number is not known any earlier.
    context_->baseUrl = "http://127.0.0.1:" + std::to_string(port);
    return static_cast<std::uint16_t>(port);
}

void Server::run() {
    // Started first, because the next call does not return until the server stops.
    expiry_ = std::jthread([this](std::stop_token stop) { expireUntilStopped(stop); });
    http_.listen_after_bind();
}

void Server::stop() {
    expiry_.request_stop();
    // The streams have to end before the server stops, since run() returns only once the workers
    // are done and an open stream would hold one.
    context_->hub.close();
    http_.stop();
}

// A search ends when its time is up, not only when someone next calls: the service tells the owner
// and the helpers who were offered it without being asked.
void Server::expireUntilStopped(std::stop_token stop) {
    // Guards no data; the condition variable just needs a lock to wait on. Nothing notifies it, so
    // it wakes on the tick or on a stop request, and the latter ends the loop at once.
    std::mutex idle;
    std::unique_lock wait(idle);
    while (!tick_.wait_for(wait, stop, kExpiryTick, [&stop] { return stop.stop_requested(); })) {
        std::lock_guard lock(context_->store.mutex());
        context_->flow.expireDue();
    }
}

httplib::Server::Handler Server::wrap(Access access, Handler handler) {
    // The lock lasts for the whole handler, so pointers and references into the store stay good
    // within one call, and a slow handler delays all the others.
    return [this, access, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        Context& context = *context_;
        try {
            std::lock_guard lock(context.store.mutex());
            // The background pass may be up to a tick behind; doing it here too means no handler
            // sees a search that is already over as open.
            context.flow.expireDue();
            User* user = nullptr;
            if (auto token = bearerToken(request)) {
                // A session can outlive its user: user() gives null for a deleted one, and the
                // caller then counts as anonymous.
                if (auto userId = context.store.sessionUser(*token))
                    user = context.store.user(*userId);
            }
            if (access == Access::SignedIn && !user)
                throw unauthorized();
            Call call(context, request, response, user);
            handler(call);
        } catch (const ApiError& error) {
            // The specific handlers come before the one for std::exception, which would otherwise
            // catch them and answer 500.
            sendError(response, error.status(), error.error(), error.what());
        } catch (const model::DecodeError& error) {
            // The details tell the client which field failed and why.
            sendError(response, 400, "bad_request", "Неверные данные запроса",
                      model::OrderedMap<QString>{{QStringLiteral("path"), error.path()},
                                                 {QStringLiteral("reason"), error.reason()}});
        } catch (const Json::exception&) {
            // The reader reports a number too large for any JSON number type this way, not as a DecodeError.
            sendError(response, 400, "bad_request", "Неверные данные запроса");
        } catch (const std::exception&) {
            // The exception's own text is kept out of the answer.
            sendError(response, 500, "internal", "Внутренняя ошибка");
        }
    };
}

// The capture groups of the pattern are what Call::segment() and Call::id() read. The other verbs
// below work the same way.
void Server::get(const std::string& pattern, Access access, Handler handler) {
    http_.Get(pattern, wrap(access, std::move(handler)));
}

void Server::post(const std::string& pattern, Access access, Handler handler) {
    http_.Post(pattern, wrap(access, std::move(handler)));
}

void Server::put(const std::string& pattern, Access access, Handler handler) {
    http_.Put(pattern, wrap(access, std::move(handler)));
}

void Server::patch(const std::string& pattern, Access access, Handler handler) {
    http_.Patch(pattern, wrap(access, std::move(handler)));
}

void Server::remove(const std::string& pattern, Access access, Handler handler) {
    http_.Delete(pattern, wrap(access, std::move(handler)));
}

}  // namespace velmora::standin
