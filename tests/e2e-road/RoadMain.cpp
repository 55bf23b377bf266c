#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);  // the sheet draws its captions
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
