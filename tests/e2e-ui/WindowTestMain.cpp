#include <gtest/gtest.h>

#include <QApplication>
#include <QtQml/QQmlExtensionPlugin>

#include "app/Client.h"
#include "support/QuickWindow.h"
#include "support/WindowWarnings.h"
#include "ui/QmlSetup.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

// The application is the client's own: a widget application, as the device services' dialogs need,
// set up as the client sets its own up.
int main(int argc, char** argv) {
    velmora::test::drawOnTheDisplayWhenAsked();
    velmora::ui::prepareGraphicsForMaps();
    QApplication application(argc, argv);
    velmora::app::prepareApplication(application);
    velmora::test::recordWindowWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
