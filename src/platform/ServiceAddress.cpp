/*
 * Picks the service's base URL, environment before built-in setting, and separately judges whether
 * a URL may be used. The choice does no judging, so a caller has to pass its result to the second
 * function.
 */
#include "platform/ServiceAddress.h"

#include <velmora/BuildConfig.h>

#include <QHostAddress>
#include <QUrl>
#include <QtGlobal>

namespace velmora::platform {

QString serviceBaseUrl() {
    QString url = qEnvironmentVariable("VELMORA_BASE_URL").trimmed();
    if (url.isEmpty()) {
        url = QString::fromUtf8(config::kBaseUrl);
    }
    while (url.endsWith(u'/')) {
        url.chop(1);
    }
    return url;
}

std::optional<QString> serviceAddressRefusal(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    // A bare "example.org" parses as a relative path, valid but without a host, so it stops here.
    if (!address.isValid() || address.host().isEmpty()) {
        return QStringLiteral("The service address \"%1\" is not a URL with a host.").arg(url);
    }
    if (address.scheme() == u"https") {
        return std::nullopt;
    }
    // Only a literal address: a name may resolve anywhere.
    if (address.scheme() == u"http" && QHostAddress(address.host()).isLoopback()) {
        return std::nullopt;
    }
    return QStringLiteral(
               "The service address \"%1\" is refused: it must be https, or plain http to a "
               "loopback address such as http://127.0.0.1:8080.")
        .arg(url);
}

}  // namespace velmora::platform
