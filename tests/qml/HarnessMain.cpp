#include "qml/Harness.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include "support/QuickWindow.h"
#include "support/WindowWarnings.h"
#include "ui/QmlSetup.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace velmora::test {

QStringList& qmlMessages() { return windowWarnings(); }

}  // namespace velmora::test

int main(int argc, char** argv) {
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // The tests that read what the maps draw run on the test display (their own CTest entry); the
    // rest stay offscreen, where no window of another test takes their presses.
    velmora::test::drawOnTheDisplayWhenAsked();
    velmora::ui::prepareGraphicsForMaps();
    QGuiApplication app(argc, argv);
    velmora::ui::applyStyle();
    velmora::test::recordWindowWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
