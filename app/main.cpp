#include <QCoreApplication>
#include <QQuickWindow>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/AppShell.h"
#include "app/Client.h"
#include "app/Routes.h"
#include "app/ShownFrameWatch.h"

using namespace velmora;

namespace {

// With one of these flags the client says on its output when its first frame of that screen is on the
// screen: the start-up benchmark times the real client to the sign-in screen and then ends it, the
// memory benchmark waits for a signed-in client's map and keeps it running.
struct FrameFlag {
    const char* flag;
    const QString& route;
    const char* line;
    bool exits;
};

const FrameFlag FRAME_FLAGS[] = {
    {"--exit-after-sign-in-frame", app::route::LOGIN, "sign-in frame", true},
    {"--say-map-frame", app::route::MAP, "map frame", false},
};

void watchFrame(const FrameFlag& watched, QQmlApplicationEngine& engine, app::AppShell& shell) {
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return;
    new app::ShownFrameWatch(
        window, [&] { return shell.gate() == app::AppShell::Gate::Shell && shell.nav()->current() == watched.route; },
        [&watched] {
            std::puts(watched.line);
            std::fflush(stdout);
            if (watched.exits)
                QCoreApplication::exit(0);
        },
        window);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    app::ClientHooks hooks;
    for (const FrameFlag& frame : FRAME_FLAGS) {
        // The flag is no link to open.
        if (std::erase_if(args, [&](const char* arg) { return std::strcmp(arg, frame.flag) == 0; }) > 0)
            hooks.windowLoaded = [&frame](QQmlApplicationEngine& engine, app::AppShell& shell) {
                watchFrame(frame, engine, shell);
            };
    }
    const int count = int(args.size());
    args.push_back(nullptr);
    return app::runClient(count, args.data(), hooks);
}
