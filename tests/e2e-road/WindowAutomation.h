#pragma once

#include <QJsonObject>
#include <QLocalServer>
#include <QPointer>
#include <QQuickWindow>

#include <functional>

#include "support/WindowUser.h"

class QLocalSocket;

namespace velmora::test {

class FakeNotificationServer;
class ScriptedPosition;

// The way in to a running client's window for a test in another process: one JSON command a line on
// a local socket, one JSON answer a line. Items are found by objectName and pressed and typed into
// with input events sent to the window, as a user's would arrive, and the device's position is the test's.
//
// Commands ("op"): "item" {name} -> {found, visible, enabled, text, and for a map the document its
// page is sent: map}; "click" {name}; "type" {name, text}; "back" (the mouse's back button); "shot" {path};
// "moveTo" {lat, lon, afterSec}; "notifications" -> {shown: [{summary, body}]}; "tap" {body} (the desktop
// invokes the default action of the latest notification saying that, with an activation token);
// "raise" (the user puts the window in front); "front" -> {front, active} (drawn over the others; the
// app knows itself active); "quit". Names as WindowUser reads them.
class WindowAutomation : public QObject {
    Q_OBJECT

public:
    WindowAutomation(QQuickWindow* window, ScriptedPosition& position, FakeNotificationServer& notifications,
                     QObject* parent = nullptr);

    bool listen(const QString& name);

private:
    void read(QLocalSocket* socket);
    QJsonObject answer(const QJsonObject& command);
    QJsonObject describe(const QJsonObject& command);
    QJsonObject click(const QJsonObject& command);
    QJsonObject type(const QJsonObject& command);
    QJsonObject back(const QJsonObject& command);
    QJsonObject shot(const QJsonObject& command);
    QJsonObject moveTo(const QJsonObject& command);
    QJsonObject notifications(const QJsonObject& command);
    QJsonObject tap(const QJsonObject& command);
    QJsonObject raise(const QJsonObject& command);
    QJsonObject front(const QJsonObject& command);
    QJsonObject quit(const QJsonObject& command);
    bool bringForward();

    QPointer<QQuickWindow> window_;
    WindowUser user_;
    ScriptedPosition& position_;
    FakeNotificationServer& notifications_;
    QLocalServer server_;
};

}  // namespace velmora::test
