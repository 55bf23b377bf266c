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

class OnboardingThroughTheWindow : public ::testing::Test {
protected:
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)); }
    QQuickItem* item(const char* name) const { return test::findItem(window(), QString::fromLatin1(name)); }
    bool shows(const char* name) const { return item(name) && item(name)->isVisible(); }

    // Scrolls the wizard until the item is in view, then clicks it.
    void press(const char* name) {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name;
        QQuickItem* flick = item("onboardingScroll");
        QQuickItem* content = flick->property("contentItem").value<QQuickItem*>();
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        const qreal most = std::max<qreal>(0, flick->property("contentHeight").toReal() - flick->height());
        flick->setProperty("contentY", std::clamp<qreal>(y - flick->height() / 2, 0, most));
        test::runFor(50);
        test::click(window(), target);
    }

    QQmlApplicationEngine engine;
};

TEST_F(OnboardingThroughTheWindow, NewcomerGoesThroughEveryStepAndLandsOnTheMap) {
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

    ASSERT_TRUE(test::runUntil([&] { return shows("testCard"); }, 15000));
    test::typeText(window(), item("testLoginInput"), QStringLiteral("newcomer"));
    test::typeText(window(), item("testSecret"), QString::fromStdString(standin.secret()));
    test::click(window(), item("testSubmit"));
    ASSERT_TRUE(test::runUntil([&] { return shows("consentRow"); }, 15000));

    press("consentRow");
    press("consentNext");
    ASSERT_TRUE(test::runUntil([&] { return shows("vehicleNext"); }, 10000));
    test::typeText(window(), item("vehicleMakeFieldInput"), QStringLiteral("Lada"));
    // Latin look-alikes become the Cyrillic letters of a standard plate as they are typed.
    test::typeText(window(), item("vehiclePlateFieldInput"), QStringLiteral("A123BC77"));
    press("vehicleNext");
    ASSERT_TRUE(test::runUntil([&] { return shows("equipmentNext"); }, 10000));
    ASSERT_TRUE(deps.repo().me()->vehicle.has_value());
    EXPECT_EQ(deps.repo().me()->vehicle->plate, u"А123ВС77");
    EXPECT_EQ(deps.repo().me()->vehicles.size(), 1);

    ASSERT_TRUE(test::runUntil([&] { return item("tile_tow_rope") != nullptr; }, 10000));
    press("tile_tow_rope");
    press("equipmentNext");
    ASSERT_TRUE(test::runUntil([&] { return shows("readinessSkip"); }, 10000));
    EXPECT_EQ(deps.repo().me()->vehicle->equipment, QList<QString>{QStringLiteral("tow_rope")});
    press("readinessSkip");
    ASSERT_TRUE(test::runUntil([&] { return shows("finish"); }, 10000));
    // The map screen that comes next is not this test's to judge.
    EXPECT_TRUE(qmlWarnings.isEmpty()) << qmlWarnings.join(u'\n').toStdString();
    press("finish");

    ASSERT_TRUE(test::runUntil([&] { return shell.nav()->current() == app::route::MAP; }, 10000));
    EXPECT_EQ(shell.nav()->depth(), 1);
    EXPECT_TRUE(deps.repo().me()->consentGiven);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    ui::applyStyle();
    qInstallMessageHandler(recordWarnings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
