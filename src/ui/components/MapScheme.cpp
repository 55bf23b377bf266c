/*
 * Gives the map page an address and answers such addresses for the web engine. pageUrl() writes a
 * view into a query; file() reads it back and assembles the page, or opens one of the library's
 * files. A module loaded at run time registers the scheme and is handed file() as the source of
 * its answers, so both sides meet only in two symbols and their signatures.
 */
#include "ui/components/MapScheme.h"

#include "model/NumberFormat.h"
#include "ui/Log.h"
#include "ui/components/BaseMap.h"
#include "ui/components/MapPage.h"

#include <QBuffer>
#include <QFile>
#include <QLibrary>
#include <QUrlQuery>

namespace velmora::ui::components::map_scheme {

namespace {

constexpr char kHost[] = "map";

std::optional<double> number(const QUrlQuery& query, const QString& name) {
    bool ok = false;
    const double value = query.queryItemValue(name).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Assembled when the engine asks for it and handed over whole: the engine keeps the only copy.
std::optional<MapFile> page(const QUrlQuery& query) {
    const auto lat = number(query, QStringLiteral("lat"));
    const auto lon = number(query, QStringLiteral("lon"));
    const auto zoom = number(query, QStringLiteral("zoom"));
    const auto inset = number(query, QStringLiteral("inset"));
    if (!lat || !lon || !zoom || !inset)
        return std::nullopt;
    // Any value but "dark", or none, means the light scheme, whereas a missing number refuses the
    // page.
    const bool dark = query.queryItemValue(QStringLiteral("scheme")) == u"dark";
    const auto text = assembleMapPage(readMapResource, *lat, *lon, *zoom, BaseMap::configured(dark, int(*inset)));
    if (!text)
        return std::nullopt;
    // The buffer keeps the bytes after the local text is gone. Like the file in resource(), it is
    // handed over unopened.
    auto body = std::make_unique<QBuffer>();
    body->setData(text->toUtf8());
    return MapFile{"text/html; charset=utf-8", std::move(body)};
}

// Read by the engine from the resources as they are, without a copy on the client's heap.
std::optional<MapFile> resource(const QString& name, const QByteArray& mimeType) {
    auto body = std::make_unique<QFile>(QStringLiteral(":/files/") + name);
    // Checked here because the file is not opened yet: a missing resource gives none instead of a
    // body that cannot be read.
    if (!body->exists())
        return std::nullopt;
    return MapFile{mimeType, std::move(body)};
}

using RegisterScheme = void (*)(const char* name);
using ServeScheme = void (*)(QObject* webView, const char* name, MapFileSource source);

// The page collects its garbage when a screen gives the map back. Read by the engine when it starts.
void exposeCollector() {
    // Flags already set are kept: "--a" becomes "--a --js-flags=--expose-gc". If they contain
    // --js-flags, they stay as they are and nothing is added.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--js-flags"))
        return;
    flags += flags.isEmpty() ? "--js-flags=--expose-gc" : " --js-flags=--expose-gc";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

// One library object serves both symbol lookups; the first resolve() loads the module.
QLibrary& engineSide() {
    static QLibrary module(QStringLiteral(VELMORA_MAP_SCHEME_MODULE));
    return module;
}

}  // namespace

QUrl pageUrl(double lat, double lon, double zoom, bool dark, int bottomInset) {
    // The member names must match those page() reads: without lat, lon, zoom or inset it gives
    // none.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lat"), model::formatDouble(lat));
    query.addQueryItem(QStringLiteral("lon"), model::formatDouble(lon));
    query.addQueryItem(QStringLiteral("zoom"), model::formatDouble(zoom));
    query.addQueryItem(QStringLiteral("inset"), QString::number(bottomInset));
    query.addQueryItem(QStringLiteral("scheme"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
    QUrl url;
    url.setScheme(QString::fromLatin1(kName));
    url.setHost(QString::fromLatin1(kHost));
    url.setPath(QStringLiteral("/map.html"));
    url.setQuery(query);
    return url;
}

std::optional<MapFile> file(const QUrl& url) {
    if (url.scheme() != QLatin1String(kName) || url.host() != QLatin1String(kHost))
        return std::nullopt;
    // Paths are compared whole with a fixed set, so the requested text is never used as a resource
    // name.
    const QString path = url.path();
    if (path == u"/map.html")
        return page(QUrlQuery(url));
    if (path == u"/maplibre-gl.js")
        return resource(QStringLiteral("maplibre-gl.js"), "text/javascript");
    if (path == u"/maplibre-gl.css")
        return resource(QStringLiteral("maplibre-gl.css"), "text/css");
    if (path == u"/map-collect.js")
        return resource(QStringLiteral("map-collect.js"), "text/javascript");
    return std::nullopt;
}

bool prepare() {
    // The initialiser runs once per process, and a failure is remembered: later calls return false
    // without trying again.
    static const bool prepared = [] {
        exposeCollector();
        // resolve() returns an untyped function pointer, so RegisterScheme must match the module's
        // function exactly; the compiler cannot check it.
        const auto registerScheme = reinterpret_cast<RegisterScheme>(engineSide().resolve("velmoraRegisterMapScheme"));
        if (!registerScheme) {
            qCWarning(uiLog).noquote() << "the map page's scheme could not be registered:"
                                       << engineSide().errorString();
            return false;
        }
        registerScheme(kName);
        return true;
    }();
    return prepared;
}

void serve(QObject* webView) {
    if (!prepare())
        return;
    if (const auto serveScheme = reinterpret_cast<ServeScheme>(engineSide().resolve("velmoraServeMapPages")))
        serveScheme(webView, kName, &file);
}

}  // namespace velmora::ui::components::map_scheme
