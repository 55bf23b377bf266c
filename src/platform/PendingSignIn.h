#pragma once

#include <QDateTime>
#include <QString>

namespace velmora::platform {

// A Telegram sign-in started by this client: a sign-in link is accepted only while one is pending.
struct PendingSignIn {
    QString nonce;
    QDateTime expiresAt;

    bool operator==(const PendingSignIn&) const = default;
};

}  // namespace velmora::platform
