/*
 * Builds one screen from a QML fixture and shows it in a phone-sized window over a scripted
 * service. The order matters: the engine gets the driver as `fixture`, the fixture object is
 * created, its `setUp` puts service, platform and repository in the wanted state, and only then is
 * the window built around its `screen` component, which thus starts from that state. The methods
 * that look for items, scroll, click or compare pictures work on that window, several of them by
 * waiting frame by frame.
 */
#include "qml/ScreenFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <utility>

#include "model/Model.h"
#include "qml/Harness.h"
#include "support/ActiveRequest.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "ui/QmlSetup.h"

namespace velmora::test {

namespace {

QString screensDir() { return fixtureDir() + QStringLiteral("/screens"); }

// The window of a phone, the client's own, so that popups follow the scheme as they do in the app.
constexpr auto kScreenWindow = R"(
import QtQuick
import Velmora

VelmoraWindow {
    required property Component screen
    width: 412
    height: 915
    visible: true
    VelmoraTheme {
        anchors.fill: parent
        Loader {
            objectName: "screenLoader"
            anchors.fill: parent
            sourceComponent: screen
        }
    }
}
)";

}  // namespace

void FixtureDriver::answer(const QString& method, const QString& path, int status, const QString& body) {
    harness_.service.route(method.toLatin1(), path.toUtf8(), Answer::json(status, body.toUtf8()));
}

void FixtureDriver::allowNotifications() { harness_.platform.notifications = true; }

void FixtureDriver::withoutVkId() { harness_.platform.vkId = false; }

void FixtureDriver::loseKeychain() {
    harness_.platform.memoryOnly = true;
    harness_.platform.memoryOnlyNotice = true;
}

void FixtureDriver::keepKeychainLocked() {
    loseKeychain();
    harness_.platform.keychainLocked = true;
}

void FixtureDriver::serveKnowledge() {
    QFile file(QStringLiteral(VELMORA_KNOWLEDGE_FILE));
    if (file.open(QIODevice::ReadOnly))
        harness_.service.route("GET", "/api/knowledge", Answer::json(200, file.readAll()));
}

void FixtureDriver::signIn(const QString& meJson) {
    harness_.platform.token = QStringLiteral("fixture-token");
    harness_.repo.setMe(model::decode<model::Me>(meJson.toUtf8()));
}

void FixtureDriver::linkNamesAccount(const QString& sessionJson) {
    harness_.service.route("POST", "/api/auth/exchange", Answer::json(200, sessionJson.toUtf8()));
    harness_.repo.beginTelegramSignIn();
    QCoro::waitFor(harness_.repo.handleDeepLink(QStringLiteral("velmora://auth?code=fixture")));
}

// The waiting runs an event loop until the coroutine ends, so a fixture's `setUp` can call these
// steps one after another like plain functions and find each one's result in place.
void FixtureDriver::boot() { QCoro::waitFor(harness_.repo.boot()); }

void FixtureDriver::afterLogin() { QCoro::waitFor(harness_.repo.afterLogin()); }

void FixtureDriver::setActive(const QString& requestJson) {
    serviceSaysActive(harness_.repo, model::decode<model::RequestDto>(requestJson.toUtf8()));
}

void FixtureDriver::offerPush(bool granted) {
    harness_.platform.push = true;
    harness_.platform.notificationsGrant = granted;
    harness_.platform.deviceToken = QStringLiteral("device-1");
}

ShownScreen::ShownScreen(const QString& fixture) {
    ui::prepareEngine(engine_);
    engine_.rootContext()->setContextProperty(QStringLiteral("fixture"), &driver);

    QQmlComponent file(&engine_, QUrl::fromLocalFile(screensDir() + u'/' + fixture + QStringLiteral(".qml")));
    fixture_.reset(file.create());
    if (!fixture_) {
        error_ = file.errorString();
        return;
    }
    // `setUp` is optional. It is looked up first because invoking a method that does not exist
    // makes Qt log a warning, and the screen tests fail on warnings.
    if (fixture_->metaObject()->indexOfMethod("setUp()") >= 0)
        QMetaObject::invokeMethod(fixture_.get(), "setUp");

    QQmlComponent window(&engine_);
    window.setData(kScreenWindow, QUrl::fromLocalFile(screensDir() + QStringLiteral("/Window.qml")));
    const QVariant screen = fixture_->property("screen");
    window_.reset(
        qobject_cast<QQuickWindow*>(window.createWithInitialProperties({{QStringLiteral("screen"), screen}})));
    if (!window_)
        error_ = window.errorString();
}

// The window goes first, as the screen in it was made from a component that the fixture object
// holds. Engine, driver and harness are declared earlier in the class and so outlive both.
ShownScreen::~ShownScreen() {
    window_.reset();
    fixture_.reset();
}

bool ShownScreen::show() const { return showWindow(window_.get()); }

QQuickItem* ShownScreen::item(const char* objectName) const {
    return findItem(window_.get(), QString::fromLatin1(objectName));
}

bool ShownScreen::visible(const char* objectName) const {
    QQuickItem* found = item(objectName);
    return found && found->isVisible();
}

bool ShownScreen::reveal(const char* objectName) const {
    // The item is looked up again at each check, since loading may create it late. `visible` is
    // false for a missing item, so `isEnabled` is not reached with null.
    if (!runUntil([&] { return visible(objectName) && item(objectName)->isEnabled(); }))
        return false;
    return keepInView(item(objectName));
}

// A screen grows while what it loads arrives: the item is scrolled to again at each frame until
// three frames running have drawn it in one place.
bool ShownScreen::keepInView(QQuickItem* target) const {
    // `still` counts repeats of the previous position, and a move sets it back to 0: for y at 80,
    // 40, 40, 40, 40 it runs 0, 0, 1, 2, 3 and the loop ends at the fifth frame. An item still
    // moving after 100 frames gives false.
    QPointF was(-1, -1);
    int still = 0;
    for (int frame = 0; frame < 100 && still < 3; ++frame) {
        scrollIntoView(target);
        nextFrame(window_.get());
        const QPointF at = target->mapToScene(QPointF(0, 0));
        still = at == was ? still + 1 : 0;
        was = at;
    }
    return still == 3;
}

void ShownScreen::settle() const {
    // Starts as a null image, which equals no drawn picture, so the first frame does not count as
    // a repeat. Running out of frames is not reported: the caller simply goes on.
    QImage was;
    for (int frame = 0, still = 0; frame < 100 && still < 3; ++frame) {
        nextFrame(window_.get());
        QImage drawn = window_->grabWindow();
        still = drawn == was ? still + 1 : 0;
        was = std::move(drawn);
    }
}

qsizetype ShownScreen::writes() const {
    const auto& requests = harness.service.requests();
    return std::count_if(requests.cbegin(), requests.cend(), [](const auto& r) { return r.method != "GET"; });
}

bool ShownScreen::click(const char* objectName) const {
    QQuickItem* target = item(objectName);
    if (!target)
        return false;
    // An item that has just appeared may not be laid out yet: a press would land where it is not.
    nextFrame(window_.get());
    // Qualified because the member function of the same name hides the free one.
    velmora::test::click(window_.get(), target);
    return true;
}

bool ShownScreen::scrollToFixtureItem() const {
    // A fixture without this property yields an empty name, and having nothing to scroll to counts
    // as success.
    const QString name = fixture_ ? fixture_->property("scrolledTo").toString() : QString();
    if (name.isEmpty())
        return true;
    QQuickItem* target = nullptr;
    if (!runUntil([&] { return (target = findItem(window_.get(), name)) && target->isVisible(); }))
        return false;
    return keepInView(target);
}

QStringList screenFixtures() {
    QStringList names;
    QDirIterator files(screensDir(), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        names << QDir(screensDir()).relativeFilePath(path).chopped(4);
    }
    // The directory iterator promises no order; sorting keeps the list of cases the same from run
    // to run.
    names.sort();
    return names;
}

}  // namespace velmora::test
