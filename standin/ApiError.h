#pragma once

#include <stdexcept>
#include <string>

namespace velmora::standin {

// A refusal answered with an error body: the HTTP status, the machine-readable code and the text shown.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string error, const std::string& message);

    int status() const { return status_; }
    const std::string& error() const { return error_; }

private:
    int status_;
    std::string error_;
};

ApiError badRequest(const std::string& message);
ApiError unauthorized();
ApiError forbidden(const std::string& message);
ApiError notFound(const std::string& message);
ApiError conflict(const std::string& message);

}  // namespace velmora::standin
