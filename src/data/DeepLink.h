#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace velmora::data {

// "velmora://auth?code=…[&nonce=…]": the Telegram sign-in page hands back a one-time code, and
// with it the nonce of the sign-in it answers when it has one.
struct SignInLink {
    QString code;
    std::optional<QString> nonce{};
    bool operator==(const SignInLink&) const = default;
};

// "velmora://request/{id}": a request named by a notification or a link.
struct RequestLink {
    qint64 id = 0;
    bool operator==(const RequestLink&) const = default;
};

// "…/r/{token}": a request shared by its share token.
struct ShareLink {
    QString token;
    bool operator==(const ShareLink&) const = default;
};

using DeepLink = std::variant<std::monostate, SignInLink, RequestLink, ShareLink>;

// Which of the three forms a link into the app is, tested in that order and case-sensitively; a
// link whose code, id or token does not hold up is no link at all (std::monostate).
DeepLink parseDeepLink(const QString& uri);

}  // namespace velmora::data
