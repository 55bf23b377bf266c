#pragma once

#include <QQmlApplicationEngine>

class QApplication;

#include <functional>

#include "platform/DesktopPlatform.h"

namespace velmora::app {

class AppShell;

// What a build of the client may change about the process around the shell: a variant for scripted
// runs gives it its own device services and a way in to the window; the shipped client changes nothing.
struct ClientHooks {
    std::function<void(platform::DesktopPlatform::Options&)> adjustPlatform;
    // Once the window is loaded, before the event loop runs.
    std::function<void(QQmlApplicationEngine& engine, AppShell& shell)> windowLoaded;
};

// The application as the client sets it up before it shows anything: its name, Qt's own texts and
// forms of numbers, sizes and dates in Russian, and the style. The window tests set theirs up the same
// way, so Qt's dialogs they open read as the client's do.
void prepareApplication(QApplication& application);

// The whole client process: the single-instance hand-over, links, device services, the shell and its
// window, then the event loop. Returns the process's exit status.
int runClient(int argc, char** argv, const ClientHooks& hooks = {});

}  // namespace velmora::app
