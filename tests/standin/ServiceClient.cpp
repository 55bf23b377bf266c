/*
 * Sends the tests' HTTP calls through httplib and turns each result into an Answer. The other
 * calls end in the four-argument send(), which adds the bearer token once there is one. A failed
 * connection is not thrown here but shows as status 0, which expect() then reports.
 */
#include "standin/ServiceClient.h"

#include <stdexcept>

#include <httplib.h>

namespace velmora::standin::testing {
namespace {

Answer answerOf(const httplib::Result& result) {
    if (!result)
        return {};
    return {result->status, result->get_header_value("Content-Type"), result->body};
}

}  // namespace

// With exceptions switched off, a body that is not JSON gives a discarded value.
Json Answer::json() const { return Json::parse(body, nullptr, false); }

ServiceClient::ServiceClient(const std::string& baseUrl) : http_(std::make_unique<httplib::Client>(baseUrl)) {
    http_->set_read_timeout(30, 0);
}

// Defined here because destroying the unique_ptr needs the complete httplib::Client, which the
// header only declares.
ServiceClient::~ServiceClient() = default;

Json ServiceClient::signIn(const std::string& login, const std::string& secret) {
    Json session =
        expect(200, send("POST", "/api/auth/test", Json{{"login", login}, {"secret", secret}, {"client", "android"}}));
    // Reached only after a 200, so a failed sign-in keeps the previous token.
    token_ = session.at("token").get<std::string>();
    return session.at("user");
}

Answer ServiceClient::get(const std::string& path) { return send("GET", path, std::string(), std::string()); }

Answer ServiceClient::send(const std::string& method, const std::string& path, const std::string& body,
                           const std::string& contentType) {
    httplib::Request request;
    request.method = method;
    request.path = path;
    if (token_)
        request.set_header("Authorization", "Bearer " + *token_);
    if (!contentType.empty())
        request.set_header("Content-Type", contentType);
    request.body = body;
    return answerOf(http_->send(request));
}

Answer ServiceClient::send(const std::string& method, const std::string& path, const Json& body) {
    return send(method, path, body.dump());
}

Answer ServiceClient::upload(const std::string& method, const std::string& path, const std::string& bytes,
                             const std::string& disposition) {
    const std::string boundary = "velmora-test-boundary";
    // The boundary in the body must match the one in the header, and the part's bytes must not
    // contain it.
    std::string body = "--" + boundary + "\r\nContent-Disposition: " + disposition +
                       "\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\n\r\n" +
                       bytes + "\r\n--" + boundary + "--\r\n";
    return send(method, path, body, "multipart/form-data; boundary=" + boundary);
}

Json ServiceClient::expect(int status, const Answer& answer) {
    if (answer.status != status) {
        // GoogleTest reports the exception as a failure and ends that test.
        throw std::runtime_error("expected " + std::to_string(status) + ", got " + std::to_string(answer.status) +
                                 ": " + answer.body);
    }
    return answer.body.empty() ? Json() : answer.json();
}

}  // namespace velmora::standin::testing
