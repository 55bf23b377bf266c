/*
 * Filters links before they leave the app and builds dialler, profile and route links from plain
 * values; nothing is kept between calls, and input that cannot give a usable link is answered with
 * false or an empty optional.
 */
#include "platform/ExternalLinks.h"

#include <QRegularExpression>

#include "model/NumberFormat.h"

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
    // A link without a host, such as "mailto:a", is refused here, before its scheme is looked at.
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
    // "8 (12) 34" leaves "81234", while "ext." leaves nothing.
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    return QUrl(QStringLiteral("tel:") + kept);
}

std::optional<QString> telegramProfileUrl(const QString& prefix, const QString& userName) {
    // The anchors hold the whole name; "$" would also accept a trailing line break.
    static const QRegularExpression valid(QStringLiteral("\\A[A-Za-z0-9_]{5,32}\\z"));
    const QString name = userName.startsWith(u'@') ? userName.mid(1) : userName;
    if (!valid.match(name).hasMatch()) {
        return std::nullopt;
    }
    return prefix + name;
}

QString routePlannerUrl(const QString& base, model::LatLon to) {
    QString joint;
    // "h/a" gets "?", "h/a?x=1" gets "&", and "h/a?" gets nothing.
    if (!base.contains(u'?')) {
        joint = QStringLiteral("?");
    } else if (!base.endsWith(u'?') && !base.endsWith(u'&')) {
        joint = QStringLiteral("&");
    }
    return base + joint + QStringLiteral("rtext=~") + model::formatPlainDouble(to.lat) + u',' +
           model::formatPlainDouble(to.lon) + QStringLiteral("&rtt=auto");
}

}  // namespace velmora::platform
