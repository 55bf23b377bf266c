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
#include "ui/QmlSetup.h"
#include "ui/Session.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

QStringList qmlWarnings;

void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        qmlWarnings << message;
}

class PublishThroughTheWindow : public ::testing::Test {
protected:
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)); }
    QQuickItem* item(const char* name) const { return test::findItem(window(), QString::fromLatin1(name)); }
    bool shown(const char* name) const {
        return test::runUntil([&] { return item(name) && item(name)->isVisible() && item(name)->isEnabled(); }, 15000);
    }
    void screenshot(const QString& name) {
        test::saveScreenshot(window(), QStringLiteral(VELMORA_SCREENSHOT_DIR), name);
    }

    QQmlApplicationEngine engine;
};

TEST_F(PublishThroughTheWindow, DriverGoesFromTheHazardButtonToThePublishedRequest) {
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

    ASSERT_TRUE(shown("testCard"));
    test::typeText(window(), item("testLoginInput"), QStringLiteral("driver"));
    test::typeText(window(), item("testSecret"), QString::fromStdString(standin.secret()));
    test::click(window(), item("testSubmit"));
    ASSERT_TRUE(test::runUntil([&] { return shell.nav()->current() == app::route::MAP; }, 15000));

    ASSERT_TRUE(shown("hazard"));
    test::click(window(), item("hazard"));
    ASSERT_TRUE(test::runUntil([&] { return shell.nav()->current() == app::route::CREATE; }, 15000));

    ASSERT_TRUE(shown("descriptionInput"));
    test::typeText(window(), item("descriptionInput"), QStringLiteral("Не заводится, сел аккумулятор"));
    ASSERT_TRUE(shown("analyze"));
    test::click(window(), item("analyze"));
    ASSERT_TRUE(shown("publish"));
    ASSERT_TRUE(deps.repo().active().has_value());
    EXPECT_EQ(deps.repo().active()->state, model::RequestState::DRAFT);
    screenshot(QStringLiteral("create-draft"));

    const qint64 id = deps.repo().active()->id;
    test::click(window(), item("publish"));
    ASSERT_TRUE(test::runUntil([&] { return shell.nav()->current() == app::route::REQUEST; }, 15000));
    EXPECT_EQ(shell.nav()->currentRoute(), QStringLiteral("request/") + QString::number(id));
    ASSERT_EQ(shell.nav()->depth(), 2);
    EXPECT_EQ(shell.nav()->backStack().first().match.pattern, app::route::MAP);
    ASSERT_TRUE(deps.repo().active().has_value());
    EXPECT_EQ(deps.repo().active()->state, model::RequestState::OPEN);
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(u'\n').toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ui::applyStyle();
    qInstallMessageHandler(recordWarnings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
