#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace velmora::platform {

// Whether a link that came from the service or from another user may be handed to the system:
// https to any host, anything else only on the service's own origin (so a stand-in on plain http
// keeps working).
bool mayOpenExternally(const QUrl& url, const QUrl& service);

// The dialler link for a phone number: "tel:" with only "+" and ASCII digits kept; none when nothing
// is left to dial.
std::optional<QUrl> dialUrl(const QString& number);

}  // namespace velmora::platform
