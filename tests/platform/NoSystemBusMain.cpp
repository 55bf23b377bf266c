#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// These tests run on a desktop without a system bus: its address names a socket that is not there. It
// is set before the first connection to the system bus, which reads the address once.
int main(int argc, char** argv) {
    QTemporaryDir dir;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + dir.filePath(QStringLiteral("no-system-bus"))).toUtf8());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
