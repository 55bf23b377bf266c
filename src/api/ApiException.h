#pragma once

#include "model/ErrorPayload.h"

#include <QtGlobal>

#include <exception>
#include <string>

namespace velmora::api {

// The one failure of every service call (cancellation apart, which passes
// through as async::Cancelled). The message is the payload's message, the
// text a screen shows.
class ApiException : public std::exception {
public:
    ApiException(qint32 status, model::ErrorPayload payload);

    // A call without a usable answer: no connection, a time-out, or a 2xx body
    // that is not the expected record. Status 0, error "network", the offline text.
    static ApiException network();
    // An answer larger than the client reads (see CallLimits): status 0, error "too_large".
    static ApiException tooLarge();

    qint32 status() const { return status_; }
    const model::ErrorPayload& payload() const { return payload_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    qint32 status_;
    model::ErrorPayload payload_;
    std::string message_;
};

}  // namespace velmora::api
