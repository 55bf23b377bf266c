#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtWebEngineQuick>

#include "app/AppShell.h"
#include "app/Entry.h"
#include "app/InstanceChannel.h"
#include "di/AppDependencies.h"
#include "platform/DesktopPlatform.h"
#include "platform/ServiceAddress.h"
#include "ui/QmlSetup.h"
#include "ui/Session.h"

using namespace velmora;

namespace {

// The program always calls itself "Velmora", whatever it was started as.
std::vector<char*> argumentsNamedVelmora(int argc, char** argv) {
    static char name[] = "Velmora";
    std::vector<char*> args{name};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    return args;
}

QStringList urlArguments(const QStringList& arguments) { return arguments.mid(1); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = argumentsNamedVelmora(argc, argv);
    int count = int(args.size()) - 1;
    QtWebEngineQuick::initialize();
    QApplication application(count, args.data());
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    ui::applyStyle();

    const QStringList urls = urlArguments(QApplication::arguments());
    app::InstanceChannel channel(app::InstanceChannel::defaultName());
    if (channel.handOver(urls))
        return 0;

    app::Entry& entry = app::Entry::instance();
    QObject::connect(&channel, &app::InstanceChannel::urlReceived, &application,
                     [&entry](const QString& url) { entry.handleOpenUrl(url); });
    for (const QString& url : urls)
        entry.handleOpenUrl(url);

    entry.ensurePlatform();
    entry.startNotifications();
    di::AppDependencies& deps = di::AppDependencies::instance();
    auto* desktop = dynamic_cast<platform::DesktopPlatform*>(&deps.platform());
    app::AppShell shell(deps.repo(), [desktop]() -> QCoro::Task<> {
        if (desktop)
            co_await desktop->loadToken();
    });

    ui::Session session(deps.repo(), platform::serviceBaseUrl());
    ui::Session::install(&session);

    QQmlApplicationEngine engine;
    ui::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/Shell/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QApplication::exec();
}
