/*
 * Runs the desktop client from its arguments to its exit code. It checks the service address, then
 * offers its links to an instance that may already run, and ends there if that one takes them.
 * Otherwise it builds the platform, the shell, the session and the QML engine in that order and
 * enters the event loop. These objects live on the stack of one function, so those built last go
 * first.
 */
#include "app/Client.h"

#include <QApplication>
#include <QWindow>

#include <cstdio>
#include <optional>

#include "app/AppShell.h"
#include "app/Entry.h"
#include "app/InstanceChannel.h"
#include "app/LargeBuffers.h"
#include "app/Log.h"
#include "app/SharedGlContext.h"
#include "app/WindowActivation.h"
#include "di/AppDependencies.h"
#include "platform/QtTranslations.h"
#include "platform/ServiceAddress.h"
#include "ui/QmlSetup.h"
#include "ui/Session.h"

namespace velmora::app {

namespace {

// The program always calls itself "Velmora", whatever it was started as.
std::vector<char*> argumentsNamedVelmora(int argc, char** argv) {
    // A writable array, as argv holds char*, and static, so that the pointer stays good after this
    // function returns.
    static char name[] = "Velmora";
    std::vector<char*> args{name};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    return args;
}

// The first argument is the program's name; options that Qt handles itself have been removed from
// the list by then.
QStringList urlArguments(const QStringList& arguments) { return arguments.mid(1); }

}  // namespace

void prepareApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    if (!platform::installQtTranslations(application))
        qCWarning(appLog) << "Qt's translations are not installed (qt6-translations-l10n): its dialogs speak English";
    ui::applyStyle();
}

int runClient(int argc, char** argv, const ClientHooks& hooks) {
    // Before anything could reach the service: a start with a stored token would send it at once.
    if (const std::optional<QString> refusal = platform::serviceAddressRefusal(platform::serviceBaseUrl())) {
        std::fprintf(stderr, "%s\n", qPrintable(*refusal));
        return 2;
    }
    returnLargeBuffersWhenFreed();
    std::vector<char*> args = argumentsNamedVelmora(argc, argv);
    // The closing null is not counted: a start with one link gives three entries and a count of 2.
    // QApplication keeps references to both, so they must outlive it.
    int count = int(args.size()) - 1;
    SharedGlContext::chooseOpenGL();
    QApplication application(count, args.data());
    SharedGlContext sharedGl;
    prepareApplication(application);

    const QStringList urls = urlArguments(QApplication::arguments());
    InstanceChannel channel(InstanceChannel::defaultName());
    // Done before the entry, the shell and the engine exist, so a second start ends without
    // building them.
    switch (channel.handOver(urls, InstanceChannel::activationTokenOfThisStart())) {
        case InstanceChannel::Start::HandedOver:
            return 0;
        case InstanceChannel::Start::NotTaken:
            // Whoever started this (the desktop, a browser handing a sign-in back) learns that nothing opened.
            std::fprintf(stderr, "%s\n", "Velmora уже запущена, но не приняла ссылку. Попробуйте ещё раз");
            return 1;
        case InstanceChannel::Start::Runs:
            break;
    }

    di::AppDependencies& deps = di::AppDependencies::instance();
    Entry entry(deps, Entry::desktopPlatform(hooks.adjustPlatform));
    QObject::connect(&channel, &InstanceChannel::urlReceived, &application,
                     [&entry](const QString& url) { entry.handleOpenUrl(url); });
    QObject::connect(&channel, &InstanceChannel::activationRequested, &application,
                     [&entry](const QString& activationToken) { entry.bringForward(activationToken); });
    // This start's own links are handled here; those of later starts arrive through urlReceived,
    // connected above.
    for (const QString& url : urls)
        entry.handleOpenUrl(url);

    entry.ensurePlatform();
    entry.startNotifications();
    // Must follow ensurePlatform(). With a platform of another type the cast gives null, and the
    // prepare step ends at once without loading a token.
    auto* desktop = dynamic_cast<platform::DesktopPlatform*>(&deps.platform());
    AppShell shell(deps.repo(), [desktop]() -> QCoro::Task<> {
        if (desktop)
            co_await desktop->loadToken();
    });

    ui::Session session(deps.repo(), platform::serviceBaseUrl());
    ui::Session::install(&session);

    // Declared after the shell and the session, so it is destroyed before them and its bindings do
    // not outlive what they read.
    QQmlApplicationEngine engine;
    ui::prepareEngine(engine);
    // Initial properties reach only root objects created afterwards, so this has to come before
    // load().
    engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/Shell/Main.qml")));
    // load() returns nothing; a Main.qml that failed to load shows only as an empty list.
    if (engine.rootObjects().isEmpty())
        return 1;
    // The window is shown, but draws only once the event loop runs.
    sharedGl.install();
    // Set this late because the window exists only after the load.
    entry.setBringForward([window = qobject_cast<QWindow*>(engine.rootObjects().first())](const QString& token) {
        bringForward(window, token);
    });
    if (hooks.windowLoaded)
        hooks.windowLoaded(engine, shell);
    return QApplication::exec();
}

}  // namespace velmora::app
