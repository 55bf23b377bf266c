#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include "support/PrivateBus.h"

// These tests take a bus of their own for the system bus, where the desktop's location service
// lives, so only the test's own service answers there. Both the bus and the folder where Qt's
// positioning plugin keeps its last fix are in place before the first connection and the first
// source, which read them once.
int main(int argc, char** argv) {
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QCoreApplication app(argc, argv);
    velmora::test::PrivateBus bus;
    if (!bus.running()) {
        std::fputs("the private bus did not start\n", stderr);
        return 1;
    }
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
