#include "support/PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The machine installs servers for these names (a notification daemon, a keyring, the accessibility
// bus); on the test's bus none of them may start in place of the test's own.
TEST(PrivateBus, StartsNoServiceOfTheMachine) {
    PrivateBus bus;
    ASSERT_TRUE(bus.running());
    QDBusConnection connection = bus.connect(QStringLiteral("probe"));
    ASSERT_TRUE(connection.isConnected());
    const QDBusReply<QStringList> activatable = connection.interface()->call(QStringLiteral("ListActivatableNames"));
    ASSERT_TRUE(activatable.isValid()) << activatable.error().message().toStdString();
    EXPECT_EQ(activatable.value(), QStringList{QStringLiteral("org.freedesktop.DBus")});
    for (const char* name : {"org.freedesktop.Notifications", "org.freedesktop.secrets", "org.a11y.Bus"}) {
        const QDBusReply<void> started = connection.interface()->startService(QString::fromLatin1(name));
        EXPECT_FALSE(started.isValid()) << name << " was started on the test's bus";
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
}

}  // namespace
}  // namespace velmora::test
