#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>

#include "support/PrivateSystemBus.h"

// These tests take a bus of their own for the system bus, where the desktop's location service
// lives, in place before the first connection to it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    velmora::test::PrivateSystemBus bus;
    if (!bus.running()) {
        std::fputs("the private bus did not start\n", stderr);
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
