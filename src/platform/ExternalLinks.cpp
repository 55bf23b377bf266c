#include "platform/ExternalLinks.h"

namespace velmora::platform {
namespace {

int portOf(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() && portOf(a) == portOf(b);
}

}  // namespace

bool mayOpenExternally(const QUrl& url, const QUrl& service) {
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        return false;
    }
    return url.scheme() == u"https" || sameOrigin(url, service);
}

std::optional<QUrl> dialUrl(const QString& number) {
    QString kept;
    for (const QChar c : number) {
        if (c == u'+' || (c >= u'0' && c <= u'9')) {
            kept += c;
        }
    }
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    return QUrl(QStringLiteral("tel:") + kept);
}

}  // namespace velmora::platform
