#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

#include "support/QuickWindow.h"
#include "support/WindowWarnings.h"
#include "ui/QmlSetup.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char** argv) {
    velmora::test::drawOnTheDisplayWhenAsked();
    velmora::ui::prepareGraphicsForMaps();
    QGuiApplication application(argc, argv);
    velmora::ui::applyStyle();
    velmora::test::recordWindowWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
