#include <gtest/gtest.h>

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

#include "support/WindowWarnings.h"
#include "ui/QmlSetup.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char** argv) {
    // The maps' web views share the window's graphics context, which must exist before the application.
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    velmora::ui::applyStyle();
    velmora::test::recordWindowWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
