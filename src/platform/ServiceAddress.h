#pragma once

#include <QString>

#include <optional>

namespace velmora::platform {

// The service's base URL: the environment variable VELMORA_BASE_URL when set and not blank, else the
// compiled-in setting; trailing "/" removed.
QString serviceBaseUrl();

// Why the client must not talk to the service at `url`, none when it may: only https, or plain http
// to a loopback address (the local stand-in), so that no token, secret or picture crosses a network
// in clear text.
std::optional<QString> serviceAddressRefusal(const QString& url);

}  // namespace velmora::platform
