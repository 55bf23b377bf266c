#include "platform/KeychainStore.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace velmora::platform {
namespace {

// A new, unlocked keyring on this process's own bus, as a desktop login leaves it.
bool startKeyring(const QTemporaryDir& data) {
    QProcess keyring;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    keyring.setProcessEnvironment(environment);
    keyring.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null")});
    return keyring.waitForFinished(20000) && keyring.exitCode() == 0;
}

// The store's jobs run on a thread of its own, and the token crosses to it and back.
TEST(KeychainRoundTrip, TheTokenComesBackAsWrittenAndIsGoneOnceRemoved) {
    QTemporaryDir data;
    ASSERT_TRUE(startKeyring(data));
    KeychainStore store(QStringLiteral("velmora-test"), QStringLiteral("token"), std::chrono::seconds(10));
    // Built at run time: a literal's text is never freed, so a token released once too often would
    // pass unnoticed.
    const QString token = QStringLiteral("токен-") + QString::number(0x7f3a, 16);

    ASSERT_TRUE(QCoro::waitFor(store.write(token)));
    const SecretStore::Read stored = QCoro::waitFor(store.read());
    EXPECT_TRUE(stored.answered);
    EXPECT_EQ(stored.value, token);

    ASSERT_TRUE(QCoro::waitFor(store.remove()));
    const SecretStore::Read removed = QCoro::waitFor(store.read());
    EXPECT_TRUE(removed.answered);
    EXPECT_EQ(removed.value, std::nullopt);
    EXPECT_EQ(token, QStringLiteral("токен-7f3a"));
}

}  // namespace
}  // namespace velmora::platform
