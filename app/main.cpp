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

// With this flag the client ends once its first frame of the sign-in screen is on the screen and
// says so on its output: the start-up benchmark times the real client with it.
constexpr char EXIT_AFTER_SIGN_IN_FRAME[] = "--exit-after-sign-in-frame";

void watchSignInFrame(QQmlApplicationEngine& engine, app::AppShell& shell) {
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return;
    new app::ShownFrameWatch(
        window, [&shell] { return shell.gateName() == u"shell" && shell.nav()->current() == app::route::LOGIN; },
        [] {
            std::puts("sign-in frame");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        window);
}

}  // namespace

int main(int argc, char** argv) {
    // The flag is no link to open.
    std::vector<char*> args(argv, argv + argc);
    std::erase_if(args, [](const char* arg) { return std::strcmp(arg, EXIT_AFTER_SIGN_IN_FRAME) == 0; });
    app::ClientHooks hooks;
    if (int(args.size()) != argc)
        hooks.windowLoaded = watchSignInFrame;
    const int count = int(args.size());
    args.push_back(nullptr);
    return app::runClient(count, args.data(), hooks);
}
