#include "platform/TokenVault.h"

#include <QCoroTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace velmora::platform {
namespace {

// A keychain whose contents outlive the vaults built over it, as the system's keychain outlives a run.
struct Keychain {
    bool answers = true;
    int failNext = 0;  // changes refused before it answers again
    std::optional<QString> stored;
    QList<std::optional<QString>> writes;
    int calls = 0;
};

class ScriptedStore final : public SecretStore {
public:
    explicit ScriptedStore(std::shared_ptr<Keychain> keychain) : keychain_(std::move(keychain)) {}

    QCoro::Task<Read> read() override {
        const auto keychain = keychain_;
        ++keychain->calls;
        co_await QCoro::sleepFor(1ms);
        co_return keychain->answers ? Read{true, keychain->stored} : Read{};
    }
    QCoro::Task<bool> write(QString value) override { return change(value); }
    QCoro::Task<bool> remove() override { return change(std::nullopt); }

private:
    QCoro::Task<bool> change(std::optional<QString> value) {
        const auto keychain = keychain_;
        ++keychain->calls;
        co_await QCoro::sleepFor(1ms);
        if (!keychain->answers || keychain->failNext > 0) {
            keychain->failNext = std::max(0, keychain->failNext - 1);
            co_return false;
        }
        keychain->writes << value;
        keychain->stored = value;
        co_return true;
    }

    std::shared_ptr<Keychain> keychain_;
};

class TokenVaultTest : public ::testing::Test {
protected:
    std::shared_ptr<TokenVault> start() {
        auto vault = TokenVault::create(std::make_unique<ScriptedStore>(keychain));
        QCoro::waitFor(vault->load());
        return vault;
    }

    std::shared_ptr<Keychain> keychain = std::make_shared<Keychain>();
};

TEST_F(TokenVaultTest, TokenOutlivesARestartAndForgettingItToo) {
    start()->set(QStringLiteral("t1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keychain->stored == QStringLiteral("t1"); }));
    const auto restarted = start();
    EXPECT_EQ(restarted->token(), QStringLiteral("t1"));
    EXPECT_FALSE(restarted->memoryOnly());

    restarted->set(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keychain->stored; }));
    EXPECT_EQ(start()->token(), std::nullopt);
}

TEST_F(TokenVaultTest, QuickChangesReachTheKeychainInOrderAndTheLastOneStays) {
    const auto vault = start();
    vault->set(QStringLiteral("a"));
    vault->set(QStringLiteral("b"));
    vault->set(std::nullopt);
    vault->set(QStringLiteral("c"));
    EXPECT_EQ(vault->token(), QStringLiteral("c"));  // requests see the change at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return keychain->stored == QStringLiteral("c"); }));
    QTest::qWait(5);
    EXPECT_EQ(keychain->stored, QStringLiteral("c"));
    EXPECT_EQ(keychain->writes.first(), QStringLiteral("a"));
}

TEST_F(TokenVaultTest, WithoutAKeychainTheTokenLivesInMemoryAndTheUserIsToldOnce) {
    keychain->answers = false;
    keychain->stored = QStringLiteral("unreachable");
    const auto vault = start();
    EXPECT_TRUE(vault->memoryOnly());
    EXPECT_EQ(vault->token(), std::nullopt);

    const int callsAfterLoad = keychain->calls;
    vault->set(QStringLiteral("session"));
    QTest::qWait(5);
    EXPECT_EQ(vault->token(), QStringLiteral("session"));
    EXPECT_EQ(keychain->calls, callsAfterLoad);

    EXPECT_TRUE(vault->takeMemoryOnlyNotice());
    EXPECT_FALSE(vault->takeMemoryOnlyNotice());
}

TEST_F(TokenVaultTest, AKeychainThatStopsAnsweringTurnsTheTokenToMemory) {
    const auto vault = start();
    EXPECT_FALSE(vault->takeMemoryOnlyNotice());
    keychain->answers = false;
    vault->set(QStringLiteral("session"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vault->memoryOnly(); }));
    EXPECT_EQ(vault->token(), QStringLiteral("session"));
    EXPECT_TRUE(vault->takeMemoryOnlyNotice());
    EXPECT_FALSE(vault->takeMemoryOnlyNotice());
}

TEST_F(TokenVaultTest, ATokenSetWhileLoadingIsNotOverwrittenByTheOldOne) {
    keychain->stored = QStringLiteral("old");
    const auto vault = TokenVault::create(std::make_unique<ScriptedStore>(keychain));
    auto loading = vault->load();
    vault->set(QStringLiteral("new"));
    QCoro::waitFor(std::move(loading));
    EXPECT_EQ(vault->token(), QStringLiteral("new"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keychain->stored == QStringLiteral("new"); }));
}

TEST_F(TokenVaultTest, ForgettingTheTokenReachesTheKeychainEvenAfterAWriteFailed) {
    const auto vault = start();
    vault->set(QStringLiteral("t1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keychain->stored == QStringLiteral("t1"); }));

    keychain->failNext = 2;  // the write of the new token and the clean-up after it
    vault->set(QStringLiteral("t2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vault->memoryOnly(); }));
    EXPECT_EQ(keychain->stored, QStringLiteral("t1"));

    vault->set(std::nullopt);  // logout
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keychain->stored; }));
    EXPECT_EQ(start()->token(), std::nullopt);  // the next start is signed out
}

TEST_F(TokenVaultTest, ATokenThatCouldNotBeWrittenTakesTheOneBeforeItOutOfTheKeychain) {
    const auto vault = start();
    vault->set(QStringLiteral("old user"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return keychain->stored == QStringLiteral("old user"); }));

    keychain->failNext = 1;
    vault->set(QStringLiteral("new user"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keychain->stored; }));
    EXPECT_EQ(vault->token(), QStringLiteral("new user"));  // this run goes on in memory
    EXPECT_EQ(start()->token(), std::nullopt);
}

}  // namespace
}  // namespace velmora::platform
