/*
 * Sets up the process for a map benchmark, then builds its window from QML text; the environment
 * has to be set before the application object reads it.
 */
#include "MapBenchWindow.h"

#include "app/LargeBuffers.h"
#include "ui/QmlSetup.h"

#include <QQmlComponent>

#include <cstdio>

namespace velmora::bench {

void prepareMapProcess() {
    velmora::app::returnLargeBuffersWhenFreed();
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Flags already in the environment are kept, and the sandbox variable is then left alone too.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --ignore-gpu-blocklist");
    }
    velmora::ui::prepareGraphicsForMaps();
}

std::unique_ptr<QQuickWindow> openScene(QQmlEngine& engine, const char* content) {
    velmora::ui::prepareEngine(engine);
    // `content` lands inside the Window's braces, closed by the last string, so it must be whole
    // QML members.
    const QByteArray scene = QByteArrayLiteral(
                                 "import QtQuick\nimport Velmora\n\n"
                                 "Window {\n    width: 412\n    height: 915\n    visible: true\n") +
                             content + "}\n";
    QQmlComponent component(&engine);
    component.setData(scene, QUrl(QStringLiteral("qrc:/MapBench.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window)
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return window;
}

}  // namespace velmora::bench
