#include "platform/KeychainStore.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// With no session bus there is no keychain; that must read as "no keychain", never as "no token",
// or a signed-in user would silently lose the session on every start.
TEST(KeychainStore, NoSessionBusReadsAsNoKeychain) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    KeychainStore store(QStringLiteral("velmora-test"), QStringLiteral("token"));
    const auto read = QCoro::waitFor(store.read());
    EXPECT_FALSE(read.answered);
    EXPECT_FALSE(QCoro::waitFor(store.write(QStringLiteral("secret"))));
}

}  // namespace
}  // namespace velmora::platform
