#include <gtest/gtest.h>

#include <QProcess>

#include "support/EventLoop.h"
#include "support/HeldDisplay.h"

namespace velmora::test {
namespace {

// A test's X client may start on a display that something just left: the test's own look at the
// display, or an earlier test's windows. An X server of the test's own shows it, since no other
// client keeps it from resetting then.
TEST(HeldDisplay, IsHeldEvenJustAfterTheDisplaysLastClientLeft) {
    QProcess server;
    server.start(QStringLiteral(VELMORA_XVFB), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // It names its display once it takes connections.
    ASSERT_TRUE(server.waitForReadyRead(kPatienceMs)) << "the X server did not start";
    const std::string name = ':' + server.readLine().trimmed().toStdString();
    // A reset is over in a moment; a few rounds meet one.
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(HeldDisplay(name.c_str()).held()) << "before round " << round;
        EXPECT_TRUE(HeldDisplay(name.c_str()).held()) << "in round " << round;
    }
    server.terminate();
    server.waitForFinished(kPatienceMs);
}

}  // namespace
}  // namespace velmora::test
