#include "ui/components/BaseMap.h"
#include "ui/components/MapPage.h"

#include "support/LoopbackMapStyle.h"

#include <gtest/gtest.h>
#include <velmora/BuildConfig.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace velmora::ui::components;

namespace {

TEST(BaseMap, OnlyWebAddressesHaveAnOrigin) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"https://tiles.openfreemap.org/styles/liberty", "https://tiles.openfreemap.org"},
        {"http://127.0.0.1:8123/styles/light?x=1#y", "http://127.0.0.1:8123"},
        {"HTTPS://Tiles.Example.ORG/s", "https://tiles.example.org"},
        {"", std::nullopt},
        {"file:///etc/style.json", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"https:///nohost", std::nullopt},
        {"https://user:secret@example.org/s", std::nullopt},
        {"styles/relative", std::nullopt},
    };
    for (const auto& [url, origin] : cases)
        EXPECT_EQ(webOrigin(QString::fromUtf8(url)), origin) << url;
}

TEST(BaseMap, PolicyOpensTheNetworkToTheStylesOriginsOnly) {
    EXPECT_EQ(contentPolicy({}),
              "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; worker-src blob:; "
              "form-action 'none'; base-uri 'none'; img-src data: blob:");
    const BaseMap both{"https://a.example/light", "https://a.example/dark", false, 0};
    EXPECT_TRUE(contentPolicy(both).endsWith("img-src data: blob: https://a.example; connect-src https://a.example"));
    const BaseMap two{"https://a.example/light", "http://127.0.0.1:9/dark", false, 0};
    EXPECT_TRUE(contentPolicy(two).endsWith(
        "img-src data: blob: https://a.example http://127.0.0.1:9; connect-src https://a.example http://127.0.0.1:9"));
    const BaseMap hostile{"https://a.example/x\"><script>", "data:text/html,x", false, 0};
    EXPECT_FALSE(contentPolicy(hostile).contains(u'"'));
    EXPECT_FALSE(contentPolicy(hostile).contains(u"data:text"));
}

TEST(BaseMap, OptionsGiveThePageOnlyWebStylesSafelyWritten) {
    const BaseMap base{"https://a.example/s?</script>", "ftp://b.example/s", true, 140};
    const QString text = baseMapOptions(base);
    EXPECT_FALSE(text.contains(u"</script>"));
    const QJsonObject options = QJsonDocument::fromJson(text.toUtf8()).object();
    // Not a well-formed URL: left out rather than mended.
    EXPECT_TRUE(options.value("light").isNull());
    EXPECT_TRUE(options.value("dark").isNull());
    EXPECT_EQ(QJsonDocument::fromJson(baseMapOptions({"https://a.example/s?q=a%20b", "", false, 0}).toUtf8())
                  .object()
                  .value("light")
                  .toString(),
              "https://a.example/s?q=a%20b");
    EXPECT_EQ(options.value("scheme").toString(), "dark");
    EXPECT_EQ(options.value("inset").toInt(), 140);
    EXPECT_EQ(options.value("offline").toString(), u"Нет связи: карта без улиц");
}

TEST(BaseMap, TheEnvironmentNamesEachSchemesStyleInPlaceOfTheCompiledInOne) {
    const QString light = QString::fromUtf8(velmora::config::kMapStyle);
    const QString dark = QString::fromUtf8(velmora::config::kMapStyleDark);
    const struct {
        const char* light;  // null: unset
        const char* dark;
        QString lightStyle;
        QString darkStyle;
    } cases[] = {
        {nullptr, nullptr, light, dark},
        {" ", "", light, dark},
        {"http://127.0.0.1:9/styles/light", nullptr, "http://127.0.0.1:9/styles/light", dark},
        {nullptr, " http://127.0.0.1:9/styles/dark ", light, "http://127.0.0.1:9/styles/dark"},
    };
    const auto set = [](const char* name, const char* value) { value ? qputenv(name, value) : qunsetenv(name); };
    for (const auto& c : cases) {
        set("VELMORA_MAP_STYLE", c.light);
        set("VELMORA_MAP_STYLE_DARK", c.dark);
        const BaseMap base = BaseMap::configured(true, 0);
        EXPECT_EQ(base.lightStyle.toStdString(), c.lightStyle.toStdString()) << (c.light ? c.light : "unset");
        EXPECT_EQ(base.darkStyle.toStdString(), c.darkStyle.toStdString()) << (c.dark ? c.dark : "unset");
    }
    velmora::test::useLoopbackMapStyle();
}

// The page the client ships opens the network to its compiled-in base map and to nothing else.
TEST(BaseMap, ShippedPageCarriesTheConfiguredStyleAndItsPolicy) {
    qunsetenv("VELMORA_MAP_STYLE");
    qunsetenv("VELMORA_MAP_STYLE_DARK");
    const BaseMap base = BaseMap::configured(false, 0);
    velmora::test::useLoopbackMapStyle();
    EXPECT_EQ(base.lightStyle, QString::fromUtf8(velmora::config::kMapStyle));
    const auto page = assembleMapPage(readMapResource, 55.7522, 37.6156, 13, base);
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->contains(QStringLiteral("content=\"%1\"").arg(contentPolicy(base))));
    EXPECT_TRUE(page->contains(QStringLiteral("const BASE = %1;").arg(baseMapOptions(base))));
    for (const char* placeholder : {"/*BASE_MAP*/", "/*CONTENT_POLICY*/"})
        EXPECT_FALSE(page->contains(placeholder)) << placeholder;
}

}  // namespace
