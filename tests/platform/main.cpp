#include <QApplication>

#include <gtest/gtest.h>

// The share dialog is a widget, so these tests run inside a widget application.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
