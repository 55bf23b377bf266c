#include "ui/components/MapPage.h"
#include "ui/components/MapScheme.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace velmora::ui::components;

namespace {

std::optional<QByteArray> served(const QUrl& url, QByteArray* mimeType = nullptr) {
    auto file = map_scheme::file(url);
    if (!file || !file->body->open(QIODevice::ReadOnly))
        return std::nullopt;
    if (mimeType)
        *mimeType = file->mimeType;
    return file->body->readAll();
}

TEST(MapScheme, ServesThePageAssembledForTheViewItsAddressNames) {
    QByteArray mimeType;
    const auto page = served(map_scheme::pageUrl(0.0005, -37.6156, 14, true, 140), &mimeType);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(mimeType, "text/html; charset=utf-8");
    EXPECT_EQ(QString::fromUtf8(*page),
              assembleMapPage(readMapResource, 0.0005, -37.6156, 14, BaseMap::configured(true, 140)));
    EXPECT_TRUE(page->contains(R"({"lat":5.0E-4,"lon":-37.6156,"zoom":14.0})"));
    EXPECT_TRUE(page->contains(R"("scheme":"dark","inset":140)"));
}

TEST(MapScheme, ServesTheLibraryAsTheResourcesHoldIt) {
    const struct {
        const char* path;
        QByteArray mimeType;
    } files[] = {{"/maplibre-gl.js", "text/javascript"},
                 {"/maplibre-gl.css", "text/css"},
                 {"/map-collect.js", "text/javascript"}};
    for (const auto& f : files) {
        QUrl url = map_scheme::pageUrl(0, 0, 1, false, 0);
        url.setPath(QString::fromLatin1(f.path));
        QByteArray mimeType;
        EXPECT_EQ(served(url, &mimeType), readMapResource(QStringLiteral("files") + f.path)) << f.path;
        EXPECT_EQ(mimeType, f.mimeType) << f.path;
    }
}

TEST(MapScheme, ServesNothingElse) {
    const QUrl page = map_scheme::pageUrl(55.7, 37.6, 14, false, 0);
    QUrl otherHost = page;
    otherHost.setHost(QStringLiteral("elsewhere"));
    QUrl otherScheme = page;
    otherScheme.setScheme(QStringLiteral("https"));
    QUrl otherFile = page;
    otherFile.setPath(QStringLiteral("/map-bridge.js"));
    QUrl up = page;
    up.setPath(QStringLiteral("/../files/maplibre-gl.js"));
    QUrl noView = page;
    QUrlQuery query(page);
    query.removeQueryItem(QStringLiteral("zoom"));
    noView.setQuery(query);
    QUrl badView = page;
    query.addQueryItem(QStringLiteral("zoom"), QStringLiteral("near"));
    badView.setQuery(query);
    for (const QUrl& url : {otherHost, otherScheme, otherFile, up, noView, badView})
        EXPECT_FALSE(map_scheme::file(url).has_value()) << url.toString().toStdString();
}

}  // namespace
