#include "ui/components/MapPage.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace velmora::ui::components;

namespace {

const QList<Placeholder> kPlaceholders = {
    {"/*MAPLIBRE_CSS*/", "css"},
    {"/*MAPLIBRE_JS*/", "js"},
    {"/*INIT*/", "{init}"},
    {"/*POI_COLORS*/", "{colors}"},
};

struct FillCase {
    const char* name;
    QString page;
    QString expected;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillPlaceholders : public testing::TestWithParam<FillCase> {};

TEST_P(FillPlaceholders, ReplacesInOnePass) {
    EXPECT_EQ(fillPlaceholders(GetParam().page, kPlaceholders), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillPlaceholders,
    testing::Values(
        FillCase{"Every", "<style>/*MAPLIBRE_CSS*/</style><script>/*MAPLIBRE_JS*/</script>a=/*INIT*/;b=/*POI_COLORS*/;",
                 "<style>css</style><script>js</script>a={init};b={colors};"},
        FillCase{"Twice", "/*INIT*/,/*INIT*/", "{init},{init}"},
        FillCase{"OtherLetterCase", "/*init*/ /*Init*/", "/*init*/ /*Init*/"},
        FillCase{"NoneInPage", "<p>plain</p>", "<p>plain</p>"}, FillCase{"Empty", "", ""},
        FillCase{"Adjacent", "/*INIT*//*INIT*/", "{init}{init}"},
        FillCase{"CutShort", "/*INIT* /*INIT", "/*INIT* /*INIT"},
        FillCase{"InsideLongerText", "//*INIT*/*/", "/{init}*/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillPlaceholdersScan, NeverScansReplacementText) {
    const QList<Placeholder> placeholders = {
        {"/*MAPLIBRE_JS*/", "var s='/*INIT*/ /*POI_COLORS*/';"},
        {"/*INIT*/", "{\"lat\":1.0}"},
        {"/*POI_COLORS*/", "{}"},
    };
    EXPECT_EQ(fillPlaceholders(u"/*MAPLIBRE_JS*/;/*INIT*/", placeholders),
              "var s='/*INIT*/ /*POI_COLORS*/';;{\"lat\":1.0}");
}

TEST(FillPlaceholdersScan, ReplacementThatCompletesAPlaceholderStaysAsItIs) {
    const QList<Placeholder> placeholders = {{"/*A*/", "/*"}, {"/*B*/", "x"}};
    EXPECT_EQ(fillPlaceholders(u"/*A*/B*/", placeholders), "/*B*/");
}

ResourceReader readerOf(QMap<QString, QByteArray> files) {
    return [files](const QString& name) -> std::optional<QByteArray> {
        if (!files.contains(name))
            return std::nullopt;
        return files.value(name);
    };
}

const QMap<QString, QByteArray> kFiles = {
    {"files/map.html", "<script src=\"maplibre-gl.js\"></script><script>init(/*INIT*/,/*POI_COLORS*/)</script>"},
};

TEST(AssembleMapPage, FillsTheTemplateFromTheFiles) {
    EXPECT_EQ(assembleMapPage(readerOf(kFiles), 55.7522, 37.6156, 14),
              "<script src=\"maplibre-gl.js\"></script>"
              "<script>init({\"lat\":55.7522,\"lon\":37.6156,\"zoom\":14.0},"
              "{\"pro\":\"#6A1B9A\",\"fuel\":\"#EF6C00\",\"tyres\":\"#455A64\",\"car_repair\":\"#00838F\","
              "\"home\":\"#2E7D32\"})</script>");
}

TEST(AssembleMapPage, WritesTheInitialViewInTheSharedNumberForm) {
    auto files = kFiles;
    files["files/map.html"] = "/*INIT*/";
    EXPECT_EQ(assembleMapPage(readerOf(files), 0.0005, -0.0, 1e7), "{\"lat\":5.0E-4,\"lon\":-0.0,\"zoom\":1.0E7}");
}

TEST(AssembleMapPage, DecodesMalformedBytesAsReplacementCharacters) {
    auto files = kFiles;
    files["files/map.html"] =
        "a\xff"
        "b";
    EXPECT_EQ(assembleMapPage(readerOf(files), 0, 0, 0), QStringLiteral(u"a\uFFFDb"));
}

TEST(AssembleMapPage, GivesNothingWhenAFileIsMissing) {
    for (const auto& name : kFiles.keys()) {
        auto files = kFiles;
        files.remove(name);
        EXPECT_FALSE(assembleMapPage(readerOf(files), 0, 0, 0).has_value()) << name.toStdString();
    }
}

// The shipped page, as the application assembles it: the library stays out of it, loaded by its
// address beside the page, so the engine is never handed a megabyte of text to copy.
TEST(ShippedMapPage, LoadsTheLibraryByAddressAndHasNoPlaceholderLeft) {
    const auto page = assembleMapPage(readMapResource, 55.7522, 37.6156, 14);
    ASSERT_TRUE(page.has_value());
    const auto library = readMapResource("files/maplibre-gl.js");
    ASSERT_TRUE(library.has_value());
    EXPECT_FALSE(page->contains(QString::fromUtf8(library->left(4096))));
    EXPECT_LT(page->size(), 64 * 1024);
    EXPECT_TRUE(page->contains("<script src=\"maplibre-gl.js\"></script>"));
    EXPECT_TRUE(page->contains("<link rel=\"stylesheet\" href=\"maplibre-gl.css\">"));
    EXPECT_TRUE(page->contains("{\"lat\":55.7522,\"lon\":37.6156,\"zoom\":14.0}"));
    for (const char* placeholder : {"/*MAPLIBRE_CSS*/", "/*MAPLIBRE_JS*/", "/*INIT*/", "/*POI_COLORS*/", "@VELMORA_"})
        EXPECT_FALSE(page->contains(placeholder)) << placeholder;
}

}  // namespace
