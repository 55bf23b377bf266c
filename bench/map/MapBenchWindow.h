#pragma once

#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace velmora::bench {

// Before the application: the web engine on the test display, unsandboxed as root under Xvfb, with
// the client's allocator rule and the OpenGL context the maps share.
void prepareMapProcess();

// A shown window of a phone's size (412 x 915) holding `content`, QML of the client's module, made in
// the engine (prepared for the client's QML); or none, with the reason on stderr.
std::unique_ptr<QQuickWindow> openScene(QQmlEngine& engine, const char* content);

}  // namespace velmora::bench
