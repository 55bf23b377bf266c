#include "e2e-road/WindowAutomation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTest>

#include <algorithm>

#include "e2e-road/DisplayStacking.h"
#include "e2e-road/ScriptedPosition.h"
#include "support/EventLoop.h"
#include "support/FakeNotificationServer.h"
#include "ui/components/MapState.h"

#include <xcb/xcb.h>

namespace velmora::test {
namespace {

QJsonObject failed(const QString& why) { return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), why}}; }

QJsonObject done(QJsonObject fields = {}) {
    fields.insert(QStringLiteral("ok"), true);
    return fields;
}

// What a user's attempt came to: done, or failed for the reason it gives.
QJsonObject doneUnless(const QString& why) { return why.isEmpty() ? done() : failed(why); }

}  // namespace

WindowAutomation::WindowAutomation(QQuickWindow* window, ScriptedPosition& position,
                                   FakeNotificationServer& notifications, QObject* parent)
    : QObject(parent),
      window_(window),
      user_(window, [this] { return bringForward(); }),
      position_(position),
      notifications_(notifications) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool WindowAutomation::listen(const QString& name) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

void WindowAutomation::read(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QJsonObject command = QJsonDocument::fromJson(socket->readLine()).object();
        socket->write(QJsonDocument(answer(command)).toJson(QJsonDocument::Compact) + '\n');
        socket->flush();
    }
}

QJsonObject WindowAutomation::answer(const QJsonObject& command) {
    using Handler = QJsonObject (WindowAutomation::*)(const QJsonObject&);
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("item"), &WindowAutomation::describe},
        {QStringLiteral("click"), &WindowAutomation::click},
        {QStringLiteral("type"), &WindowAutomation::type},
        {QStringLiteral("back"), &WindowAutomation::back},
        {QStringLiteral("shot"), &WindowAutomation::shot},
        {QStringLiteral("moveTo"), &WindowAutomation::moveTo},
        {QStringLiteral("notifications"), &WindowAutomation::notifications},
        {QStringLiteral("tap"), &WindowAutomation::tap},
        {QStringLiteral("raise"), &WindowAutomation::raise},
        {QStringLiteral("front"), &WindowAutomation::front},
        {QStringLiteral("quit"), &WindowAutomation::quit},
    };
    const Handler handler = handlers.value(command.value(QStringLiteral("op")).toString());
    if (!handler)
        return failed(QStringLiteral("unknown command"));
    if (!window_)
        return failed(QStringLiteral("the window is gone"));
    return (this->*handler)(command);
}

QJsonObject WindowAutomation::describe(const QJsonObject& command) {
    QQuickItem* item = user_.find(command.value(QStringLiteral("name")).toString());
    if (!item)
        return done({{QStringLiteral("found"), false}});
    QJsonObject state{{QStringLiteral("found"), true},
                      {QStringLiteral("visible"), item->isVisible()},
                      {QStringLiteral("enabled"), item->isEnabled()},
                      {QStringLiteral("text"), item->property("text").toString()}};
    // The web page draws the markers out of reach; what it was handed is what it shows.
    const QVariant map = item->property("mapState");
    if (map.canConvert<ui::components::MapState>()) {
        const QString document = ui::components::stateDocument(map.value<ui::components::MapState>());
        state.insert(QStringLiteral("map"), QJsonDocument::fromJson(document.toUtf8()).object());
    }
    return done(state);
}

// Two windows share the display: input goes to the one a user would have brought forward, and the
// other client must know itself in the background, as it would under a user's hand. There is no
// window manager to do it on a click, and Qt's own request carries the time of the last event this
// process saw, which the display ignores when the other client took the focus later: the focus is
// given at the display's current time, and the press waits until the window knows it is active.
// A window that lost the keyboard a moment ago still takes itself for active; it first waits to
// learn otherwise, since learning it in the middle of typing would drop the rest of the keys.
bool WindowAutomation::bringForward() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        window_->requestActivate();
        return QTest::qWaitForWindowActive(window_, test::kPatienceMs);
    }
    if (holdsKeyboard(window_))
        return QTest::qWaitForWindowActive(window_, test::kPatienceMs);
    if (!QTest::qWaitFor([this] { return !window_->isActive(); }, test::kPatienceMs))
        return false;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window_->winId()), XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
    return QTest::qWaitForWindowActive(window_, test::kPatienceMs);
}

QJsonObject WindowAutomation::click(const QJsonObject& command) {
    return doneUnless(user_.press(command.value(QStringLiteral("name")).toString()));
}

QJsonObject WindowAutomation::type(const QJsonObject& command) {
    return doneUnless(
        user_.type(command.value(QStringLiteral("name")).toString(), command.value(QStringLiteral("text")).toString()));
}

QJsonObject WindowAutomation::back(const QJsonObject&) {
    // The mouse's back button: the keyboard's back reaches a window's shortcuts only while it has the
    // keyboard focus, which a window of another process on the same display may keep. A corner
    // holds no map, whose web view would take the press.
    QTest::mouseClick(window_.data(), Qt::BackButton, {}, QPoint(2, 2));
    return done();
}

QJsonObject WindowAutomation::shot(const QJsonObject& command) {
    const QImage picture = window_->grabWindow();
    if (picture.isNull() || !picture.save(command.value(QStringLiteral("path")).toString()))
        return failed(QStringLiteral("no picture"));
    return done();
}

QJsonObject WindowAutomation::moveTo(const QJsonObject& command) {
    position_.moveTo(command.value(QStringLiteral("lat")).toDouble(), command.value(QStringLiteral("lon")).toDouble(),
                     command.value(QStringLiteral("afterSec")).toInteger());
    return done();
}

QJsonObject WindowAutomation::notifications(const QJsonObject&) {
    QJsonArray shown;
    for (const FakeNotificationServer::Shown& notification : notifications_.shown())
        shown.append(QJsonObject{{QStringLiteral("summary"), notification.summary},
                                 {QStringLiteral("body"), notification.body}});
    return done({{QStringLiteral("shown"), shown}});
}

QJsonObject WindowAutomation::tap(const QJsonObject& command) {
    const QString body = command.value(QStringLiteral("body")).toString();
    const QList<FakeNotificationServer::Shown>& shown = notifications_.shown();
    const auto latest = std::find_if(shown.rbegin(), shown.rend(), [&](const auto& n) { return n.body == body; });
    if (latest == shown.rend())
        return failed(QStringLiteral("no notification says that"));
    notifications_.tap(latest->id, QStringLiteral("default"), QStringLiteral("road-activation"));
    return done();
}

QJsonObject WindowAutomation::raise(const QJsonObject&) {
    window_->raise();
    return done();
}

QJsonObject WindowAutomation::front(const QJsonObject&) {
    return done({{QStringLiteral("front"), isFrontmost(window_)},
                 {QStringLiteral("active"), QGuiApplication::applicationState() == Qt::ApplicationActive}});
}

QJsonObject WindowAutomation::quit(const QJsonObject&) {
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return done();
}

}  // namespace velmora::test
