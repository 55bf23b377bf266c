#include <gtest/gtest.h>

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include "api/VelmoraApi.h"
#include "app/AppShell.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "e2e/Phone.h"
#include "standin/StandinProcess.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/QuickWindow.h"
#include "support/RunTask.h"
#include "ui/QmlSetup.h"
#include "ui/Session.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

// The helper's road in the client's own window, pressed like a user, with the driver on the
// service client of a second phone: the inbox offers the request, the helper responds, is chosen,
// is tracked, confirms the meeting with the driver's code, and both complete.

using namespace velmora;

namespace {

constexpr model::LatLon kBreakdown{55.8400, 37.6156};
constexpr model::LatLon kHelperWaits{55.8415, 37.6190};
constexpr model::LatLon kHelperOnTheWay{55.8409, 37.6175};

QStringList qmlWarnings;

void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The web engine's module says this of its own value types when the map view first loads it.
    const bool webEngineNote = message.startsWith(u"QWebEngine") && message.contains(u"as a QML type");
    if (type != QtDebugMsg && type != QtInfoMsg && !webEngineNote)
        qmlWarnings << message;
}

class HelperRoadThroughTheWindow : public ::testing::Test {
protected:
    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)); }
    QQuickItem* item(const QString& name) const { return test::findItem(window(), name); }

    bool shows(const QString& name) const {
        return test::waitUntil([&] { return item(name) && item(name)->isVisible(); });
    }

    // Scrolls the screen until the item is in the window, then presses it.
    void press(const QString& name) {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target) << name.toStdString();
        reveal(target);
        test::click(window(), target);
    }

    void type(const QString& name, const QString& text) {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target) << name.toStdString();
        reveal(target);
        test::typeText(window(), target, text);
    }

    void reveal(QQuickItem* target) {
        for (QQuickItem* up = target->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            const qreal bottom = target->mapToItem(up->childItems().value(0), QPointF(0, target->height())).y();
            up->setProperty("contentY", qMax(0.0, bottom - up->height() + 16));
            QTest::qWait(50);  // lets the scene take the new position before the press
            return;
        }
    }

    void screenshot(const QString& name) {
        test::saveScreenshot(window(), QStringLiteral(VELMORA_SCREENSHOT_DIR), QStringLiteral("helper-road-") + name);
    }

    QQmlApplicationEngine engine;
};

model::PresenceUpdate waitingAt(model::LatLon point) {
    model::PresenceUpdate here;
    here.mode = model::PresenceMode::HERE;
    here.lat = point.lat;
    here.lon = point.lon;
    here.ttlSec = 3600;
    return here;
}

TEST_F(HelperRoadThroughTheWindow, HelperTakesARequestFromTheInboxToTheEnd) {
    standin::testing::StandinProcess standin;
    const QString baseUrl = QString::fromStdString(standin.baseUrl());
    const QString secret = QString::fromStdString(standin.secret());
    qputenv("VELMORA_BASE_URL", baseUrl.toUtf8());
    test::Phone driver{baseUrl};
    driver.signIn(QStringLiteral("driver"), secret);

    // The helper's phone: signed in earlier (its token kept), waiting near the breakdown.
    di::AppDependencies& deps = di::AppDependencies::instance();
    auto ownPlatform = std::make_unique<test::FakePlatform>();
    test::FakePlatform& platform = *ownPlatform;
    deps.setPlatform(std::move(ownPlatform));
    const model::AuthSession session =
        test::runTask(deps.api().authTest(QStringLiteral("helper1"), secret, model::ClientKind::ANDROID));
    platform.setSavedToken(session.token);
    test::runTask(deps.api().putPresence(waitingAt(kHelperWaits)));

    app::AppShell shell(deps.repo());
    ui::Session uiSession(deps.repo(), baseUrl);
    ui::Session::install(&uiSession);
    ui::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/Shell/Main.qml")));
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    ASSERT_TRUE(test::waitUntil([&] { return shell.nav()->current() == app::route::MAP; }));
    ASSERT_TRUE(test::waitUntil([&] { return deps.repo().knowledge().has_value(); }));

    press(QStringLiteral("tab-inbox"));
    ASSERT_TRUE(shows(QStringLiteral("inboxList")));

    model::DraftCreate create;
    create.description = QStringLiteral("Сел аккумулятор, машина не заводится");
    create.lat = kBreakdown.lat;
    create.lon = kBreakdown.lon;
    create.vehicleId = driver.repo().me()->vehicle->id;
    const qint64 id = test::runTask(driver.api().createDraft(create)).id;
    test::runTask(driver.api().publish(id, 500));
    const QString card = QStringLiteral("inboxCard%1").arg(id);

    // The dispatch reaches the inbox through the events stream, and the tab counts it.
    ASSERT_TRUE(shows(card));
    EXPECT_FALSE(shell.tabBadges().value(1).isEmpty());
    screenshot(QStringLiteral("inbox"));
    press(card);
    ASSERT_TRUE(test::waitUntil([&] { return shell.nav()->current() == app::route::HELPER; }));
    ASSERT_TRUE(shows(QStringLiteral("respond")));
    type(QStringLiteral("commentInput"), QStringLiteral("  cables in the boot "));
    press(QStringLiteral("respond"));
    ASSERT_TRUE(shows(QStringLiteral("withdraw")));

    // The driver chooses the helper; the helper's view follows by its events.
    const model::RequestDto seen = test::runTask(driver.api().request(id));
    ASSERT_EQ(seen.responses.size(), 1);
    EXPECT_EQ(seen.responses[0].comment, QStringLiteral("cables in the boot"));
    const model::RequestDto chosen = test::runTask(driver.api().choose(id, seen.responses[0].id));
    ASSERT_TRUE(shows(QStringLiteral("meetCode")));

    // The helper's known position reaches the driver's track.
    platform.positions << kHelperOnTheWay;
    test::runTask(deps.repo().locate());
    ASSERT_TRUE(test::waitUntil([&] { return driver.heard(QStringLiteral("track.point"), id); }));
    const auto track = test::runTask(driver.api().track(id));
    ASSERT_FALSE(track.isEmpty());
    EXPECT_EQ(track.back().lat, kHelperOnTheWay.lat);

    // The driver's code, typed into the field, confirms the meeting.
    ASSERT_TRUE(chosen.meetCode.has_value());
    type(QStringLiteral("meetCodeInput"), *chosen.meetCode);
    screenshot(QStringLiteral("chosen"));
    press(QStringLiteral("confirmCode"));
    ASSERT_TRUE(shows(QStringLiteral("photoBefore")));
    ASSERT_TRUE(test::waitUntil([&] {
        return driver.heard(QStringLiteral("request.updated"), id,
                            [](const model::SseEventDto& e) { return e.state == model::RequestState::CONFIRMED; });
    }));

    // Both complete: the helper first, then the driver; the helper is asked for a review.
    press(QStringLiteral("completeHelped"));
    ASSERT_TRUE(test::waitUntil([&] { return !item(QStringLiteral("completeHelped"))->isVisible(); }));
    test::runTask(driver.api().complete(id, QStringLiteral("helped"), std::nullopt));
    ASSERT_TRUE(shows(QStringLiteral("reviewSend")));
    press(QStringLiteral("star5"));
    press(QStringLiteral("reviewSend"));
    ASSERT_TRUE(shows(QStringLiteral("closingLine")));
    EXPECT_EQ(item(QStringLiteral("closingLine"))->property("text").toString(), QStringLiteral("Закрыта · Помогли"));
    screenshot(QStringLiteral("closed"));
    // The other screens on the way (the home map) answer for their warnings in their own tests.
    const QStringList helperWarnings = qmlWarnings.filter(QStringLiteral("/screens/helper/"));
    EXPECT_TRUE(helperWarnings.isEmpty()) << helperWarnings.join(u'\n').toStdString();
    ui::Session::install(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QtWebEngineQuick::initialize();  // the map view's page needs it before the application exists
    QGuiApplication application(argc, argv);
    ui::applyStyle();
    qInstallMessageHandler(recordWarnings);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
