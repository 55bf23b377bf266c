#pragma once

#include <QString>
#include <QUrl>

#include "model/LatLon.h"

#include <optional>

namespace velmora::platform {

// Whether a link that came from the service or from another user may be handed to the system:
// https to any host, anything else only on the service's own origin (so a stand-in on plain http
// keeps working).
bool mayOpenExternally(const QUrl& url, const QUrl& service);

// The dialler link for a phone number: "tel:" with only "+" and ASCII digits kept; none when nothing
// is left to dial.
std::optional<QUrl> dialUrl(const QString& number);

// A Telegram profile: the prefix followed by the user name, a leading "@" dropped. None for a name
// that is not 5 to 32 Latin letters, digits and "_", so nothing the service sends can bend the link
// into another path or query.
std::optional<QString> telegramProfileUrl(const QString& prefix, const QString& userName);

// A route to `to` in the outside route planner: its base address with the query
// "rtext=~lat,lon&rtt=auto" (joined with "?", or "&" when the base already has a query). The
// coordinates are plain decimals, which the planner reads where it would not read "5.0E-4".
QString routePlannerUrl(const QString& base, model::LatLon to);

}  // namespace velmora::platform
