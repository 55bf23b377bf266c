#include <QApplication>

#include <gtest/gtest.h>

// The share dialog is a widget, so these tests run inside a widget application, off screen also when
// the test runner lists the tests without the test environment.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
