// The client as shipped, with device services a test sets and a way in to its window for a test in
// another process (see WindowAutomation). Only the tests build it.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>

#include <memory>

#include "app/Client.h"
#include "e2e-road/ScriptedPosition.h"
#include "e2e-road/WindowAutomation.h"
#include "platform/PhotoPicker.h"
#include "support/FakeNotificationServer.h"

using namespace velmora;

namespace {

// The photo library holds one picture: a chooser that picks it at once.
platform::PhotoPicker::Chooser onePhoto() {
    return [](const QString&, platform::PhotoPicker::OnChosen onChosen) {
        const QString path = QDir::temp().filePath(QStringLiteral("velmora-road-photo.png"));
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor(0x3a, 0x5a, 0x7a));
        QPainter(&picture).fillRect(200, 160, 240, 160, QColor(0xe0, 0xc0, 0x40));
        picture.save(path);
        onChosen(path);
        return platform::PhotoPicker::Close([] {});
    };
}

}  // namespace

int main(int argc, char** argv) {
    test::ScriptedPosition position;
    std::unique_ptr<test::FakeNotificationServer> notifications;
    std::unique_ptr<test::WindowAutomation> automation;

    app::ClientHooks hooks;
    hooks.adjustPlatform = [&](platform::DesktopPlatform::Options& options) {
        // The desktop's notification server on the instance's own bus, there before the client asks for one.
        notifications = std::make_unique<test::FakeNotificationServer>();
        if (!notifications->registered())
            qFatal("the notification server cannot take its name");
        options.location = std::make_unique<platform::LocationService>(platform::LocationOptions{
            .makeSource = [&position](QObject* parent) { return position.makeSource(parent); },
            .monotonicMs = [&position] { return position.monotonicMs(); },
            .sleep = test::ScriptedPosition::sleep()});
        options.photos = std::make_unique<platform::PhotoPicker>(onePhoto());
    };
    hooks.windowLoaded = [&](QQmlApplicationEngine& engine, app::AppShell&) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        automation = std::make_unique<test::WindowAutomation>(window, position, *notifications);
        if (!automation->listen(qEnvironmentVariable("VELMORA_AUTOMATION_SOCKET")))
            qFatal("the automation socket cannot listen");
        // Gone with the window, before the application is.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] {
            automation.reset();
            notifications.reset();
        });
    };
    return app::runClient(argc, argv, hooks);
}
