#include <gtest/gtest.h>

#include <QDir>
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
#include "ui/QmlSetup.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

QStringList qmlWarnings;

void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        qmlWarnings << message;
}

class SignInThroughTheWindow : public ::testing::Test {
protected:
    // Searched through the visual tree: what a Loader shows is not a QObject child of the window.
    QQuickItem* item(const char* name) const { return find(window()->contentItem(), QString::fromLatin1(name)); }
    static QQuickItem* find(QQuickItem* from, const QString& name) {
        if (from->objectName() == name)
            return from;
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)); }

    void click(QQuickItem* target) {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }

    void type(QQuickItem* target, const QString& text) {
        target->forceActiveFocus();
        for (const char c : text.toLatin1())
            QTest::keyClick(static_cast<QWindow*>(window()), c);
    }

    void screenshot(const QString& name) {
        QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOT_DIR));
        window()->grabWindow().save(QStringLiteral(VELMORA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
    }

    QQmlApplicationEngine engine;
};

TEST_F(SignInThroughTheWindow, NewcomerSignsInWithTheTestCardAndLandsOnOnboarding) {
    standin::testing::StandinProcess standin;
    qputenv("VELMORA_BASE_URL", QByteArray::fromStdString(standin.baseUrl()));
    di::AppDependencies& deps = di::AppDependencies::instance();
    deps.setPlatform(std::make_unique<test::FakePlatform>());
    app::AppShell shell(deps.repo());

    ui::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/app/Main.qml")));
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));

    ASSERT_TRUE(test::runUntil([&] { return item("testCard") && item("testCard")->isVisible(); }, 15000));
    screenshot(QStringLiteral("login"));

    type(item("testLoginInput"), QStringLiteral("newcomer"));
    type(item("testSecret"), QString::fromStdString(standin.secret()));
    click(item("testSubmit"));

    ASSERT_TRUE(test::runUntil([&] { return shell.nav()->current() == app::route::ONBOARDING; }, 15000));
    EXPECT_EQ(shell.nav()->depth(), 1);
    EXPECT_EQ(deps.repo().me()->displayName, u"Новичок");
    ASSERT_TRUE(test::runUntil([&] { return deps.repo().knowledge().has_value(); }, 15000));
    screenshot(QStringLiteral("onboarding"));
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
