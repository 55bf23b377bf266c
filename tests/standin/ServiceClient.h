#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
class Client;
}

namespace velmora::standin::testing {

using Json = nlohmann::ordered_json;

struct Answer {
    int status = 0;  // 0: no answer at all
    std::string contentType;
    std::string body;

    Json json() const;  // the body as JSON, discarded when it is not JSON
};

// A plain HTTP client of the service's interface, signed in with a bearer token once signIn() succeeds.
class ServiceClient {
public:
    explicit ServiceClient(const std::string& baseUrl);
    ~ServiceClient();

    // Test sign-in; returns the signed-in user.
    Json signIn(const std::string& login, const std::string& secret);
    void useToken(std::optional<std::string> token) { token_ = std::move(token); }
    const std::optional<std::string>& token() const { return token_; }

    Answer get(const std::string& path);
    Answer send(const std::string& method, const std::string& path, const std::string& body,
                const std::string& contentType = "application/json");
    Answer send(const std::string& method, const std::string& path, const Json& body);
    // A one-part form with the part "file"; `disposition` names it as the header's value does.
    Answer upload(const std::string& method, const std::string& path, const std::string& bytes,
                  const std::string& disposition = "form-data; name=file; filename=\"photo.jpg\"");

    // The answer's JSON when its status is the expected one; throws with the answer otherwise.
    Json expect(int status, const Answer& answer);

private:
    std::unique_ptr<httplib::Client> http_;
    std::optional<std::string> token_;
};

}  // namespace velmora::standin::testing
