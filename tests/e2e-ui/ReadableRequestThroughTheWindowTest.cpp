#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QQuickItem>

#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e/Phone.h"
#include "strings/Strings.h"
#include "support/DrawnText.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "support/RunTask.h"
#include "ui/theme/Contrast.h"
#include "ui/theme/TypeScale.h"

// The driver's request as its states and its helper's name read in the client's window, in each
// scheme: read from the window's pixels and its items' fonts, as a user with low vision meets them.

using namespace velmora;

namespace {

constexpr model::LatLon kBreakdown{55.8400, 37.6156};

class ReadableRequestThroughTheWindow : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { qputenv("VELMORA_COLOR_SCHEME", GetParam()); }

    // The state's chip says the state, in view; its letters against its ground, from the window's picture.
    void stateReads(const char* key, const QString& name = QStringLiteral("myState")) {
        const QString state = Strings::get(QString::fromLatin1(key));
        QQuickItem* chip = nullptr;
        ASSERT_TRUE(driver.says(name, state))
            << ((chip = driver.item(name)) ? chip->property("text").toString().toStdString() : "no chip");
        chip = driver.item(name);
        test::scrollIntoView(chip);
        ASSERT_TRUE(driver.settled(name));
        ASSERT_TRUE(test::nextFrame(driver.window()));
        const QImage picture = driver.window()->grabWindow();
        const double contrast = test::drawnContrast(picture, chip->mapRectToScene(chip->boundingRect()));
        EXPECT_GE(contrast, ui::theme::kTextContrast) << state.toStdString();
        driver.screenshot(QStringLiteral("readable-%1-%2-%3")
                              .arg(driver.nav().current().section(u'/', 0, 0), QString::fromLatin1(key),
                                   QString::fromLatin1(GetParam())));
    }

    // Every text in view that is the helper's name is set in the body text's size and family, drawn heavier.
    void nameAtBodySize() const {
        const QFont body = ui::theme::typeScale().bodyMedium;
        const QList<QQuickItem*> names = shownTexts(driver.window()->contentItem(), helperName);
        ASSERT_FALSE(names.isEmpty()) << helperName.toStdString();
        for (const QQuickItem* name : names) {
            const QFont font = name->property("font").value<QFont>();
            EXPECT_EQ(font.pixelSize(), body.pixelSize());
            EXPECT_EQ(font.family(), body.family());
            EXPECT_GT(font.weight(), body.weight()) << "the name stands out";
        }
    }

    static QList<QQuickItem*> shownTexts(QQuickItem* from, const QString& text) {
        if (!from->isVisible())
            return {};
        QList<QQuickItem*> found;
        if (from->property("text").toString() == text)
            found << from;
        for (QQuickItem* child : from->childItems())
            found << shownTexts(child, text);
        return found;
    }

    test::ShellWindow driver;
    QString helperName;
};

TEST_P(ReadableRequestThroughTheWindow, StatesAndTheHelpersNameRead) {
    test::Phone helper{driver.baseUrl()};
    helper.signIn(QStringLiteral("helper1"), driver.secret());
    helperName = helper.repo().me()->displayName;
    driver.platform().positions << kBreakdown;
    ASSERT_TRUE(driver.openSignedIn(QStringLiteral("driver")));
    const qint64 id = test::publishedRequest(driver.api(), kBreakdown, driver.repo().me()->vehicle->id,
                                             QStringLiteral("Не заводится, сел аккумулятор"));
    driver.nav().openRequest(id);
    ASSERT_TRUE(driver.reached(app::route::REQUEST));
    ASSERT_NO_FATAL_FAILURE(stateReads("my.state.open"));

    // The helper's response card, then the chosen helper's card.
    test::runTask(helper.api().respond(id, QStringLiteral("Есть провода")));
    ASSERT_TRUE(driver.shown(QStringLiteral("myChoose0")));
    ASSERT_NO_FATAL_FAILURE(nameAtBodySize());
    ASSERT_TRUE(driver.press(QStringLiteral("myChoose0")));
    ASSERT_TRUE(driver.shown(QStringLiteral("myMeetCode")));
    ASSERT_NO_FATAL_FAILURE(stateReads("my.state.chosen"));
    ASSERT_NO_FATAL_FAILURE(nameAtBodySize());

    const QString code = driver.item(QStringLiteral("myMeetCode"))->property("text").toString();
    test::runTask(helper.api().confirmCode(id, code));
    test::runTask(helper.api().complete(id, QStringLiteral("helped"), std::nullopt));
    ASSERT_TRUE(driver.press(QStringLiteral("completeHelped")));
    ASSERT_NO_FATAL_FAILURE(stateReads("my.state.done"));
    // Closed, it is a row of the profile's history.
    ASSERT_TRUE(driver.press(QStringLiteral("shellBack")));
    ASSERT_TRUE(driver.press(QStringLiteral("tab-profile")));
    ASSERT_NO_FATAL_FAILURE(stateReads("my.state.done", QStringLiteral("history0/stateChip")));
}

INSTANTIATE_TEST_SUITE_P(Schemes, ReadableRequestThroughTheWindow, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
