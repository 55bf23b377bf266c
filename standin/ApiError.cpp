/*
 * Pairs each kind of refusal with its HTTP status and machine-readable code, so callers supply at
 * most the text shown. The functions return the error and leave throwing it to the caller.
 */
#include "standin/ApiError.h"

#include <utility>

namespace velmora::standin {

// The message goes to the base class, so what() returns it.
ApiError::ApiError(int status, std::string error, const std::string& message)
    : std::runtime_error(message), status_(status), error_(std::move(error)) {}

ApiError badRequest(const std::string& message) { return {400, "bad_request", message}; }

ApiError unauthorized() { return {401, "unauthorized", "Войдите заново"}; }

ApiError forbidden(const std::string& message) { return {403, "forbidden", message}; }

ApiError notFound(const std::string& message) { return {404, "not_found", message}; }

ApiError conflict(const std::string& message) { return {409, "wrong_state", message}; }

}  // namespace velmora::standin
