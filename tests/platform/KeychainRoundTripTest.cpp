#include "platform/KeychainStore.h"
#include "platform/TokenVault.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/EventLoop.h"
#include "support/RunTask.h"

namespace velmora::platform {
namespace {

// A new, unlocked keyring on this process's own bus, as a desktop login leaves it: serving the
// secrets on the bus. The command returns once the daemon has forked, which on a loaded machine can
// be well before it has taken its name on the bus.
bool startKeyring(const QTemporaryDir& data) {
    QProcess keyring;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    keyring.setProcessEnvironment(environment);
    keyring.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null")});
    if (!keyring.waitForFinished(test::kPatienceMs) || keyring.exitCode() != 0)
        return false;
    return test::runUntil([] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.secrets"));
    });
}

// One keyring for the process, whichever of its tests runs first.
bool keyringRunning() {
    static QTemporaryDir data;
    static const bool started = startKeyring(data);
    return started;
}

// The store's jobs run on a thread of its own, and the token crosses to it and back.
TEST(KeychainRoundTrip, TheTokenComesBackAsWrittenAndIsGoneOnceRemoved) {
    ASSERT_TRUE(keyringRunning());
    KeychainStore store(QStringLiteral("velmora-test"), QStringLiteral("token"));
    // Built at run time: a literal's text is never freed, so a token released once too often would
    // pass unnoticed.
    const QString token = QStringLiteral("токен-") + QString::number(0x7f3a, 16);

    ASSERT_TRUE(test::runTask(store.write(token)));
    const SecretStore::Read stored = test::runTask(store.read());
    EXPECT_TRUE(stored.answered);
    EXPECT_EQ(stored.value, token);

    ASSERT_TRUE(test::runTask(store.remove()));
    const SecretStore::Read removed = test::runTask(store.read());
    EXPECT_TRUE(removed.answered);
    EXPECT_EQ(removed.value, std::nullopt);
    EXPECT_EQ(token, QStringLiteral("токен-7f3a"));
}

// The whole sign-in and sign-out over the real keyring, across restarts of the app: each start has a
// store and a vault of its own, the last start's gone, as a reopened app's are. The mark that guards
// a sign-out is gone once the keyring confirmed it, and the keyring holds nothing.
TEST(KeychainRoundTrip, ASignInComesBackAtTheNextStartAndASignOutStaysSignedOut) {
    ASSERT_TRUE(keyringRunning());
    QTemporaryDir data;
    const QString mark = data.filePath(QStringLiteral("config/signed-out"));
    const auto store = [] {
        return std::make_unique<KeychainStore>(QStringLiteral("velmora-vault-test"), QStringLiteral("token"));
    };
    const auto start = [&] {
        auto vault = TokenVault::create(store(), {.signedOutMark = mark});
        test::runTask(vault->load());
        return vault;
    };

    {
        const auto first = start();
        first->set(QStringLiteral("t1"));
        ASSERT_TRUE(test::runUntil([&] { return !QFile::exists(mark); }));
    }
    {
        const auto second = start();
        EXPECT_EQ(second->token(), QStringLiteral("t1"));
        EXPECT_FALSE(second->memoryOnly());

        second->set(std::nullopt);
        EXPECT_TRUE(QFile::exists(mark));
        ASSERT_TRUE(test::runUntil([&] { return !QFile::exists(mark); }));
    }
    EXPECT_EQ(start()->token(), std::nullopt);
    const SecretStore::Read left = test::runTask(store()->read());
    EXPECT_TRUE(left.answered);
    EXPECT_EQ(left.value, std::nullopt);
}

}  // namespace
}  // namespace velmora::platform
