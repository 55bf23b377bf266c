/*
 * Turns a failure into a throwable status and payload, with the text kept as a std::string for
 * what().
 */
#include "api/ApiException.h"

#include "strings/Strings.h"

namespace velmora::api {

// message_ reads payload_, not the moved-from parameter, so payload_ must stay declared before
// message_ in the class.
ApiException::ApiException(qint32 status, model::ErrorPayload payload)
    : status_(status), payload_(std::move(payload)), message_(payload_.message.toStdString()) {}

ApiException ApiException::network() {
    return ApiException(0, model::ErrorPayload{.error = QStringLiteral("network"),
                                               .message = Strings::get(QStringLiteral("common.offline"))});
}

ApiException ApiException::tooLarge() {
    return ApiException(0, model::ErrorPayload{.error = QStringLiteral("too_large"),
                                               .message = Strings::get(QStringLiteral("common.tooLarge"))});
}

}  // namespace velmora::api
