#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include "app/AppShell.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "standin/StandinProcess.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/QuickWindow.h"
#include "support/WindowWarnings.h"
#include "ui/QmlSetup.h"
#include "ui/Session.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

class SignInThroughTheWindow : public ::testing::Test {
protected:
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)); }
    QQuickItem* item(const char* name) const { return test::findItem(window(), QString::fromLatin1(name)); }
    void screenshot(const QString& name) {
        test::saveScreenshot(window(), QStringLiteral(VELMORA_SCREENSHOT_DIR), name);
    }

    QQmlApplicationEngine engine;
};

TEST_F(SignInThroughTheWindow, NewcomerSignsInWithTheTestCardAndLandsOnOnboarding) {
    standin::testing::StandinProcess standin;
    qputenv("VELMORA_BASE_URL", QByteArray::fromStdString(standin.baseUrl()));
    di::AppDependencies& deps = di::AppDependencies::instance();
    deps.setPlatform(std::make_unique<test::FakePlatform>());
    app::AppShell shell(deps.repo());
    ui::Session session(deps.repo(), QString::fromStdString(standin.baseUrl()));
    ui::Session::install(&session);

    ui::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/Shell/Main.qml")));
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));

    ASSERT_TRUE(test::runUntil([&] { return item("testCard") && item("testCard")->isVisible(); }, 15000));
    screenshot(QStringLiteral("login"));

    test::typeText(window(), item("testLoginInput"), QStringLiteral("newcomer"));
    test::typeText(window(), item("testSecret"), QString::fromStdString(standin.secret()));
    test::click(window(), item("testSubmit"));

    ASSERT_TRUE(test::runUntil([&] { return shell.nav()->current() == app::route::ONBOARDING; }, 15000));
    EXPECT_EQ(shell.nav()->depth(), 1);
    EXPECT_EQ(deps.repo().me()->displayName, u"Новичок");
    ASSERT_TRUE(test::runUntil([&] { return deps.repo().knowledge().has_value(); }, 15000));
    screenshot(QStringLiteral("onboarding"));
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ui::applyStyle();
    test::recordWindowWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
