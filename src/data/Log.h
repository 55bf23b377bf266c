#pragma once

#include <QLoggingCategory>

namespace velmora::data {

// The module's messages: warnings on, debug off, until QT_LOGGING_RULES says otherwise. Whatever
// goes here is read by whoever has the log, so it never carries a token, a secret, a code or a nonce.
Q_DECLARE_LOGGING_CATEGORY(dataLog)

}  // namespace velmora::data
