#include <gtest/gtest.h>

#include <memory>

#include "qml/CallWaits.h"
#include "qml/Harness.h"
#include "qml/PressSweep.h"
#include "qml/ScreenFixture.h"
#include "qml/TextChecks.h"
#include "support/QtPrinters.h"
#include "support/QuickWindow.h"

// Every screen fixture of tests/qml/screens in both schemes: built without a QML warning, every
// text in view readable against its ground and set in a whole style, and pictured as
// "<feature>-<Name>-<scheme>.png". Each also has every item a user could press pressed
// once in each scheme, without a QML warning or script error, against a service slow to answer every
// write and a device slow to find itself: what sends a call shows that it waits until its answer.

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
        shown.settle();
        EXPECT_TRUE(shown.scrollToFixtureItem()) << "the fixture's item never showed";
        QString name = shot.fixture;
        name.replace(u'/', u'-');
        EXPECT_TRUE(
            velmora::test::saveScreenshot(shown.window(), velmora::test::screenshotDir(), name + u'-' + shot.scheme));
        EXPECT_EQ(velmora::test::unreadableTexts(shown.window()).join(u'\n').toStdString(), "");
        EXPECT_EQ(velmora::test::halfStyledTexts(shown.window()).join(u'\n').toStdString(), "");
    }
    EXPECT_TRUE(qmlMessages().isEmpty()) << qmlMessages().join(u'\n').toStdString();
}

std::string shotName(const ::testing::TestParamInfo<ScreenShot>& info) {
    QString name = info.param.fixture + u'_' + info.param.scheme;
    name.replace(u'/', u'_');
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Screens, ::testing::ValuesIn(screenShots()), shotName);

// In both schemes, for the pictures of what waits.
class ScreenPresses : public ::testing::TestWithParam<ScreenShot> {};

TEST_P(ScreenPresses, EveryItemPressesCleanly) {
    const QString& fixture = GetParam().fixture;
    qputenv("VELMORA_COLOR_SCHEME", GetParam().scheme.toUtf8());
    qmlMessages().clear();
    std::unique_ptr<velmora::test::ShownScreen> shown;
    velmora::test::CallWaits waits([&]() -> velmora::test::ScreenHarness& { return shown->harness; }, fixture);
    velmora::test::PressSweep sweep(
        [&]() -> QQuickWindow* {
            shown.reset();  // its session goes before the next one is installed
            shown = std::make_unique<velmora::test::ShownScreen>(fixture);
            if (!shown->show())
                return nullptr;
            // What the screen loads on entry is in before its items are counted: a screen still
            // loading offers nothing to press.
            velmora::test::runUntil([&] { return shown->harness.replies.noneOnTheirWay(); });
            velmora::test::nextFrame(shown->window());
            return shown->window();
        },
        [&] { return shown->driver.recorded().asked().size(); }, &waits);
    QStringList reported = sweep.run();
    shown.reset();
    reported << qmlMessages();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ScreenPresses, ::testing::ValuesIn(screenShots()), shotName);

}  // namespace
