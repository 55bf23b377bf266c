#include "platform/KeychainStore.h"
#include "platform/TokenVault.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/EventLoop.h"

namespace velmora::platform {
namespace {

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kLogin = QStringLiteral("/org/freedesktop/secrets/collection/login");
constexpr char kPassword[] = "test";

// A keyring of this process's own bus, its login collection unlocked with kPassword, as a desktop login
// leaves it. No prompter is on the bus: an unlock prompt ends as a dismissed one.
bool startKeyring(const QTemporaryDir& data) {
    QProcess keyring;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    // A runtime folder of its own, so that it starts a daemon here rather than reach another test's.
    const QString runtime = data.filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(runtime) ||
        !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    keyring.setProcessEnvironment(environment);
    keyring.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("printf %1 | gnome-keyring-daemon --unlock --components=secrets "
                                              ">/dev/null")
                                   .arg(QString::fromLatin1(kPassword))});
    if (!keyring.waitForFinished(test::kPatienceMs) || keyring.exitCode() != 0)
        return false;
    return test::runUntil([] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kSecrets); });
}

// One keyring for the process, whichever of its tests runs first; each test unlocks it first.
bool keyringRunning() {
    static QTemporaryDir data;
    static const bool started = startKeyring(data);
    return started;
}

QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(kSecrets, path, interface, method);
    message.setArguments(args);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, test::kPatienceMs);
}

// As the screen lock does: no prompt.
bool lockLogin() {
    const QDBusMessage answer =
        call(kServicePath, QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"),
             {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(kLogin)})});
    return answer.type() == QDBusMessage::ReplyMessage;
}

// As another program does with the user's password, without a prompt of the keyring's own.
bool unlockLoginElsewhere() {
    const QDBusMessage session =
        call(kServicePath, QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("OpenSession"),
             {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (session.type() != QDBusMessage::ReplyMessage || session.arguments().size() < 2)
        return false;
    QDBusArgument secret;
    secret.beginStructure();
    secret << qvariant_cast<QDBusObjectPath>(session.arguments()[1]) << QByteArray() << QByteArray(kPassword)
           << QStringLiteral("text/plain");
    secret.endStructure();
    const QDBusMessage answer =
        call(kServicePath, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
             QStringLiteral("UnlockWithMasterPassword"),
             {QVariant::fromValue(QDBusObjectPath(kLogin)), QVariant::fromValue(secret)});
    return answer.type() == QDBusMessage::ReplyMessage;
}

// The keyring gets locked while the user is signed in, and they sign out: the removal meets a locked
// keyring, which takes it without a word and deletes nothing. The sign-out's mark stays until the
// keyring, unlocked by other means, shows the token gone; a start meanwhile is signed out.
TEST(LockedKeyring, ASignOutOverALockedKeyringWaitsForItToOpenAndThenRemovesTheToken) {
    ASSERT_TRUE(keyringRunning());
    ASSERT_TRUE(unlockLoginElsewhere());
    QTemporaryDir data;
    KeychainStore keyring(QStringLiteral("velmora-locked-test"), QStringLiteral("token"));
    ASSERT_TRUE(QCoro::waitFor(keyring.write(QStringLiteral("t1"))));
    EXPECT_EQ(QCoro::waitFor(keyring.locked()), false);
    ASSERT_TRUE(lockLogin());
    EXPECT_EQ(QCoro::waitFor(keyring.locked()), true);

    const QString mark = data.filePath(QStringLiteral("config/signed-out"));
    const auto vault = TokenVault::create(
        std::make_unique<KeychainStore>(QStringLiteral("velmora-locked-test"), QStringLiteral("token")),
        {.signedOutMark = mark, .firstRetry = std::chrono::milliseconds(50)});
    vault->set(std::nullopt);
    ASSERT_TRUE(test::runUntil([&] { return vault->memoryOnly(); }));
    EXPECT_TRUE(QFile::exists(mark));
    EXPECT_TRUE(vault->locked());

    ASSERT_TRUE(unlockLoginElsewhere());
    ASSERT_TRUE(test::runUntil([&] { return !QFile::exists(mark); }));
    EXPECT_FALSE(vault->locked());
    const SecretStore::Read left = QCoro::waitFor(keyring.read());
    EXPECT_TRUE(left.answered);
    EXPECT_EQ(left.value, std::nullopt);
}

// The keyring is locked at start and its prompt dismissed; the user signs in, which lives in memory,
// and quits. The next start finds the token stored before still in the keyring, locked or not, and
// signs in with it once the keyring opens.
TEST(LockedKeyring, ASignInKeptInMemoryLeavesTheTokenStoredBeforeToTheNextStart) {
    ASSERT_TRUE(keyringRunning());
    ASSERT_TRUE(unlockLoginElsewhere());
    const QString service = QStringLiteral("velmora-kept-test");
    KeychainStore keyring(service, QStringLiteral("token"));
    ASSERT_TRUE(QCoro::waitFor(keyring.write(QStringLiteral("t1"))));
    ASSERT_TRUE(lockLogin());

    QTemporaryDir config;
    const QString mark = config.filePath(QStringLiteral("signed-out"));
    const auto start = [&] {
        auto vault = TokenVault::create(std::make_unique<KeychainStore>(service, QStringLiteral("token")),
                                        {.signedOutMark = mark, .firstRetry = std::chrono::milliseconds(50)});
        QCoro::waitFor(vault->load());
        return vault;
    };
    {
        const auto run = start();
        EXPECT_EQ(run->token(), std::nullopt);
        run->set(QStringLiteral("t2"));
        ASSERT_TRUE(test::runUntil([&] { return run->memoryOnly(); }));
    }
    EXPECT_FALSE(QFile::exists(mark));

    EXPECT_EQ(start()->token(), std::nullopt) << "still locked, its prompt dismissed again";
    ASSERT_TRUE(unlockLoginElsewhere());
    EXPECT_EQ(start()->token(), QStringLiteral("t1"));
    const SecretStore::Read left = QCoro::waitFor(keyring.read());
    EXPECT_EQ(left.value, QStringLiteral("t1"));
}

}  // namespace
}  // namespace velmora::platform
