// The baselines of the start-up benchmark: a bare Qt Quick window with one text, built as three
// programs: as it is, with the web engine initialised and linked in (VELMORA_BARE_WEB_ENGINE), and
// with a web view created in it as well (VELMORA_BARE_WEB_VIEW). Each says
// "first frame" once its first frame is on the screen (with a page, the first frame after the page
// set its title to "drawn") and then ends, or with --hold stays until it is ended, for its memory to
// be read.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

#include "app/ShownFrameWatch.h"

#ifdef VELMORA_BARE_WEB_ENGINE
#include <QtWebEngineQuick>
#endif

namespace {

#ifdef VELMORA_BARE_WEB_VIEW
// With --page FILE the web view shows that page: the map library alone, for the memory figures and
// as the floor of a signed-in start to the drawn map.
constexpr char WINDOW[] = R"(
import QtQuick
import QtWebEngine
Window {
    property url page
    readonly property bool drawn: page.toString() === "" || view.title === "drawn"
    width: 412; height: 915; visible: true
    Text { anchors.centerIn: parent; text: "Velmora" }
    WebEngineView { id: view; anchors.fill: parent; url: page }
}
)";
#else
constexpr char WINDOW[] = R"(
import QtQuick
Window {
    property url page
    readonly property bool drawn: true
    width: 412; height: 915; visible: true
    Text { anchors.centerIn: parent; text: "Velmora" }
}
)";
#endif

void say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef VELMORA_BARE_WEB_ENGINE
    QtWebEngineQuick::initialize();
#endif
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const bool hold = arguments.contains(QStringLiteral("--hold"));
    const qsizetype page = arguments.indexOf(QStringLiteral("--page"));

    QQmlApplicationEngine engine;
    if (page > 0 && page + 1 < arguments.size())
        engine.setInitialProperties({{QStringLiteral("page"), QUrl::fromLocalFile(arguments.at(page + 1))}});
    engine.loadData(WINDOW);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    velmora::app::ShownFrameWatch frame(
        window, [window] { return window->property("drawn").toBool(); },
        [hold] {
            say("first frame");
            if (!hold)
                QCoreApplication::exit(0);
        });
    return QGuiApplication::exec();
}
