#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>

#include "support/PrivateBus.h"

// These tests talk over a session bus of their own, so no desktop's servers answer and nothing shows
// on the real desktop. It is in place before the first connection to the session bus, which reads
// the address once. It outlives what runs until the process ends (the keychain's thread): that would
// take the end of its session for the desktop's, and end the process.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    static velmora::test::PrivateBus bus;
    if (!bus.running()) {
        std::fputs("the private session bus did not start\n", stderr);
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
