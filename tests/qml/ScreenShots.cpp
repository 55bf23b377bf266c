#include <gtest/gtest.h>

#include <QTest>

#include "qml/Harness.h"
#include "qml/ScreenFixture.h"
#include "support/QuickWindow.h"

// Every screen fixture of tests/qml/screens in both schemes: built without a QML warning, and
// pictured as "<feature>-<Name>-<scheme>.png".

namespace {

using velmora::test::qmlMessages;

struct ScreenShot {
    QString fixture;
    QString scheme;
};

void PrintTo(const ScreenShot& shot, std::ostream* out) { *out << (shot.fixture + u' ' + shot.scheme).toStdString(); }

std::vector<ScreenShot> screenShots() {
    std::vector<ScreenShot> all;
    for (const QString& fixture : velmora::test::screenFixtures())
        for (const char* scheme : {"light", "dark"})
            all.push_back({fixture, QString::fromLatin1(scheme)});
    return all;
}

class Screens : public ::testing::TestWithParam<ScreenShot> {};

TEST_P(Screens, ShowWithoutWarnings) {
    const ScreenShot& shot = GetParam();
    qputenv("VELMORA_COLOR_SCHEME", shot.scheme.toUtf8());
    qmlMessages().clear();
    {
        velmora::test::ShownScreen shown(shot.fixture);
        ASSERT_TRUE(shown.window()) << shown.error().toStdString();
        ASSERT_TRUE(shown.show());
        QTest::qWait(400);  // lets answers arrive and popups fade in before the picture is taken
        shown.scrollToFixtureItem();
        QString name = shot.fixture;
        name.replace(u'/', u'-');
        EXPECT_TRUE(
            velmora::test::saveScreenshot(shown.window(), velmora::test::screenshotDir(), name + u'-' + shot.scheme));
    }
    EXPECT_TRUE(qmlMessages().isEmpty()) << qmlMessages().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Screens, ::testing::ValuesIn(screenShots()),
                         [](const ::testing::TestParamInfo<ScreenShot>& info) {
                             QString name = info.param.fixture + u'_' + info.param.scheme;
                             name.replace(u'/', u'_');
                             return name.toStdString();
                         });

}  // namespace
