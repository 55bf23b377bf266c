#include "ui/components/BaseMap.h"

#include "strings/Strings.h"
#include "ui/components/CompactJson.h"

#include <velmora/BuildConfig.h>
#include <QStringList>
#include <QUrl>

namespace velmora::ui::components {

namespace {

// Fully encoded, so the text is safe inside the page's script as well.
std::optional<QString> webStyle(const QString& url) {
    if (!webOrigin(url))
        return std::nullopt;
    return QUrl(url, QUrl::StrictMode).toString(QUrl::FullyEncoded);
}

// A style named in the environment, so a running client can be pointed at another style server (a
// test's on loopback) without a build of its own; blank leaves the compiled-in one.
QString chosenStyle(const char* variable, const char* compiledIn) {
    const QString named = qEnvironmentVariable(variable).trimmed();
    return named.isEmpty() ? QString::fromUtf8(compiledIn) : named;
}

}  // namespace

BaseMap BaseMap::configured(bool dark, int bottomInset) {
    return {chosenStyle("VELMORA_MAP_STYLE", config::kMapStyle),
            chosenStyle("VELMORA_MAP_STYLE_DARK", config::kMapStyleDark), dark, bottomInset};
}

std::optional<QString> webOrigin(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    if (!parsed.isValid() || (scheme != u"https" && scheme != u"http") || parsed.host().isEmpty() ||
        !parsed.userInfo().isEmpty())
        return std::nullopt;
    // Written from the parsed parts only, so nothing of the URL's own text reaches the policy.
    return parsed.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

QString contentPolicy(const BaseMap& base) {
    QStringList origins;
    for (const QString& style : {base.lightStyle, base.darkStyle}) {
        const auto origin = webOrigin(style);
        if (origin && !origins.contains(*origin))
            origins.append(*origin);
    }
    // Forms and the base URL fall outside default-src: named, so that no form can post the page's
    // data anywhere and no <base> can move where its relative loads go.
    QString policy = QStringLiteral(
        "default-src 'none'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'; worker-src blob:; "
        "form-action 'none'; base-uri 'none'; img-src data: blob:");
    if (origins.isEmpty())
        return policy;
    const QString listed = origins.join(u' ');
    return policy + u' ' + listed + QStringLiteral("; connect-src ") + listed;
}

QString baseMapOptions(const BaseMap& base) {
    return json::object({
        {QStringLiteral("light"), json::optional(webStyle(base.lightStyle), json::string)},
        {QStringLiteral("dark"), json::optional(webStyle(base.darkStyle), json::string)},
        {QStringLiteral("scheme"), json::string(base.dark ? u"dark" : u"light")},
        {QStringLiteral("inset"), json::integer(base.bottomInset)},
        {QStringLiteral("offline"), json::string(Strings::get(QStringLiteral("map.noBaseMap")))},
    });
}

}  // namespace velmora::ui::components
