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
// screen: the start-up benchmarks time the real client to the sign-in screen, or a signed-in one to
// its map drawn, and then end it; the memory benchmark waits for a signed-in client's map and keeps it
// running.
struct FrameFlag {
    const char* flag;
    const QString& route;
    const char* line;
    bool exits;
    bool mapDrawn = false;  // the frame waited for also shows what the map page drew
};

const FrameFlag FRAME_FLAGS[] = {
    {"--exit-after-sign-in-frame", app::route::LOGIN, "sign-in frame", true},
    {"--say-map-frame", app::route::MAP, "map frame", false},
    {"--exit-after-map-drawn", app::route::MAP, "map drawn", true, true},
};

// The window's map surface says when its page drew the shown screen's map. It is found by its class
// name, as the entry point sees none of the screens' types.
bool mapDrawnIn(const QQuickWindow& window) {
    for (const QObject* child : window.children()) {
        if (child->inherits("velmora::ui::components::MapSurface"))
            return child->property("drawn").toBool();
    }
    return false;
}

void watchFrame(const FrameFlag& watched, QQmlApplicationEngine& engine, app::AppShell& shell) {
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return;
    new app::ShownFrameWatch(
        window,
        [&watched, &shell, window] {
            return shell.gate() == app::AppShell::Gate::Shell && shell.nav()->current() == watched.route &&
                   (!watched.mapDrawn || mapDrawnIn(*window));
        },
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
