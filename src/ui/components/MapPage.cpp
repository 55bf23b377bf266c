/*
 * Builds the map page's text from a template and a few values. The template comes through the
 * reader passed in, so the assembly does not depend on where the files lie; the opening view,
 * place colours, base map options and content policy are then written as text and put in at their
 * markers.
 */
#include "ui/components/MapPage.h"

#include "ui/components/CompactJson.h"
#include "ui/components/PoiColors.h"

#include <QFile>

namespace velmora::ui::components {

namespace {

std::optional<QString> readText(const ResourceReader& read, const QString& name) {
    const auto bytes = read(name);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

// The size is passed along because a string_view need not end in a null character.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

}  // namespace

QString fillPlaceholders(QStringView page, const QList<Placeholder>& placeholders) {
    QString out;
    out.reserve(page.size());
    qsizetype at = 0;
    while (at < page.size()) {
        const auto found = std::find_if(placeholders.begin(), placeholders.end(),
                                        [&](const Placeholder& p) { return page.sliced(at).startsWith(p.first); });
        if (found == placeholders.end()) {
            out += page[at++];
            continue;
        }
        out += found->second;
        at += found->first.size();
    }
    return out;
}

std::optional<QByteArray> readMapResource(const QString& name) {
    // The ":/" prefix makes QFile look in the application's resources: "files/map.html" opens
    // ":/files/map.html".
    QFile file(QStringLiteral(":/%1").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QString initialView(double lat, double lon, double zoom) {
    return json::object({{"lat", json::number(lat)}, {"lon", json::number(lon)}, {"zoom", json::number(zoom)}});
}

QString poiColorTable() {
    QList<json::Member> members;
    for (const auto& [kind, color] : POI_COLORS)
        members.append({latin1(kind), json::string(latin1(color))});
    return json::object(members);
}

std::optional<QString> assembleMapPage(const ResourceReader& read, double lat, double lon, double zoom,
                                       const BaseMap& base) {
    const auto page = readText(read, QStringLiteral("files/map.html"));
    if (!page)
        return std::nullopt;
    return fillPlaceholders(*page, {
                                       {QStringLiteral("/*INIT*/"), initialView(lat, lon, zoom)},
                                       {QStringLiteral("/*POI_COLORS*/"), poiColorTable()},
                                       {QStringLiteral("/*BASE_MAP*/"), baseMapOptions(base)},
                                       {QStringLiteral("/*CONTENT_POLICY*/"), contentPolicy(base)},
                                   });
}

}  // namespace velmora::ui::components
