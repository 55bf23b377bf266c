#include "platform/TokenVault.h"

#include "support/EventLoop.h"

#include <QCoroTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace velmora::platform {
namespace {

// A keychain whose contents outlive the vaults built over it, as the system's keychain outlives a run.
// It can refuse every change (`answers` false, or the next `failNext` ones), or hold every call until
// the test lets go: a stalling keychain, or a late one once let go.
//
// A locked one behaves as a locked keyring does: a read or a write asks the user to unlock it, who
// dismisses the prompt (a read then finds nothing, a write is refused) unless `unlockWhenAsked`; a
// removal says it worked and deletes nothing. One whose `removalIgnored` does that even unlocked.
struct Keychain {
    bool answers = true;
    bool held = false;
    int failNext = 0;
    bool locked = false;
    bool unlockWhenAsked = false;
    bool removalIgnored = false;
    std::optional<QString> stored;
    QList<std::optional<QString>> writes;
    int calls = 0;
    int prompts = 0;
    int lockReads = 0;

    // The vault came back to the keychain, for whatever reason.
    int contacts() const { return calls + lockReads; }

    // A call that needs the keyring open: false when it stays locked.
    bool opened() {
        if (!locked)
            return true;
        ++prompts;
        locked = !unlockWhenAsked;
        return !locked;
    }
};

class ScriptedStore final : public SecretStore {
public:
    explicit ScriptedStore(std::shared_ptr<Keychain> keychain) : keychain_(std::move(keychain)) {}

    QCoro::Task<Read> read() override {
        const auto keychain = keychain_;
        co_await answerTurn(*keychain);
        if (!keychain->answers)
            co_return Read{};
        co_return Read{true, keychain->opened() ? keychain->stored : std::nullopt};
    }
    QCoro::Task<bool> write(QString value) override { return change(value); }
    QCoro::Task<bool> remove() override { return change(std::nullopt); }
    QCoro::Task<std::optional<bool>> locked() override {
        ++keychain_->lockReads;
        co_return keychain_->locked;
    }

private:
    static QCoro::Task<> answerTurn(Keychain& keychain) {
        ++keychain.calls;
        do {
            co_await QCoro::sleepFor(1ms);
        } while (keychain.held);
    }

    QCoro::Task<bool> change(std::optional<QString> value) {
        const auto keychain = keychain_;
        co_await answerTurn(*keychain);
        if (!keychain->answers || keychain->failNext > 0) {
            keychain->failNext = std::max(0, keychain->failNext - 1);
            co_return false;
        }
        if (!value && (keychain->locked || keychain->removalIgnored))
            co_return true;
        if (!keychain->opened())
            co_return false;
        keychain->writes << value;
        keychain->stored = value;
        co_return true;
    }

    std::shared_ptr<Keychain> keychain_;
};

class TokenVaultTest : public ::testing::Test {
protected:
    // A new run of the app over the same keychain and the same configuration folder.
    std::shared_ptr<TokenVault> restart() {
        auto vault = TokenVault::create(std::make_unique<ScriptedStore>(keychain),
                                        {.signedOutMark = mark, .firstRetry = 5ms, .longestRetry = 20ms});
        QCoro::waitFor(vault->load());
        return vault;
    }

    // A vault signed in as `token`, stored.
    std::shared_ptr<TokenVault> signedIn(const QString& token) {
        auto vault = restart();
        vault->set(token);
        EXPECT_TRUE(test::runUntil([&] { return keychain->stored == token && !QFile::exists(mark); }));
        return vault;
    }

    QTemporaryDir dir;
    const QString mark = dir.filePath(QStringLiteral("config/Velmora/signed-out"));
    std::shared_ptr<Keychain> keychain = std::make_shared<Keychain>();
};

TEST_F(TokenVaultTest, TokenOutlivesARestartAndForgettingItToo) {
    signedIn(QStringLiteral("t1"));
    const auto restarted = restart();
    EXPECT_EQ(restarted->token(), QStringLiteral("t1"));
    EXPECT_FALSE(restarted->memoryOnly());

    restarted->set(std::nullopt);
    ASSERT_TRUE(test::runUntil([&] { return !keychain->stored && !QFile::exists(mark); }));
    EXPECT_EQ(restart()->token(), std::nullopt);
}

TEST_F(TokenVaultTest, QuickChangesReachTheKeychainInOrderAndTheLastOneStays) {
    const auto vault = restart();
    vault->set(QStringLiteral("a"));
    vault->set(QStringLiteral("b"));
    vault->set(std::nullopt);
    vault->set(QStringLiteral("c"));
    EXPECT_EQ(vault->token(), QStringLiteral("c"));  // requests see the change at once
    ASSERT_TRUE(test::runUntil([&] { return keychain->stored == QStringLiteral("c") && !QFile::exists(mark); }));
    EXPECT_EQ(keychain->writes.first(), QStringLiteral("a"));
    EXPECT_EQ(restart()->token(), QStringLiteral("c"));
}

TEST_F(TokenVaultTest, ATokenSetWhileLoadingIsNotOverwrittenByTheOldOne) {
    keychain->stored = QStringLiteral("old");
    const auto vault = TokenVault::create(std::make_unique<ScriptedStore>(keychain), {.signedOutMark = mark});
    auto loading = vault->load();
    vault->set(QStringLiteral("new"));
    QCoro::waitFor(std::move(loading));
    EXPECT_EQ(vault->token(), QStringLiteral("new"));
    ASSERT_TRUE(test::runUntil([&] { return keychain->stored == QStringLiteral("new"); }));
}

// A keychain asking for its password answers when the user has typed it, however long that takes.
TEST_F(TokenVaultTest, ASlowFirstReadIsWaitedForAndBringsTheSessionBack) {
    keychain->stored = QStringLiteral("t1");
    keychain->held = true;
    const auto vault = TokenVault::create(std::make_unique<ScriptedStore>(keychain), {.signedOutMark = mark});
    bool loaded = false;
    // Named, so that what it captures outlives the coroutine that reads it.
    const auto loadThenMark = [&]() -> QCoro::Task<> {
        co_await vault->load();
        loaded = true;
    };
    auto loading = loadThenMark();
    ASSERT_TRUE(test::runUntil([&] { return keychain->calls == 1; }));
    EXPECT_FALSE(loaded);
    keychain->held = false;
    ASSERT_TRUE(test::runUntil([&] { return loaded; }));
    EXPECT_EQ(vault->token(), QStringLiteral("t1"));
    EXPECT_FALSE(vault->memoryOnly());
}

// Whatever the keychain does with a sign-out, the next start is signed out; and once the keychain
// takes changes again, it forgets the token without the user doing anything more.
TEST_F(TokenVaultTest, ASignOutTheKeychainDidNotConfirmIsNeverUndoneByAStart) {
    const struct {
        const char* keychain;
        void (*misbehave)(Keychain&);
        void (*recover)(Keychain&);
    } cases[] = {
        {"refuses", [](Keychain& k) { k.answers = false; }, [](Keychain& k) { k.answers = true; }},
        {"refuses a few times", [](Keychain& k) { k.failNext = 3; }, [](Keychain&) {}},
        {"stalls", [](Keychain& k) { k.held = true; }, [](Keychain& k) { k.held = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keychain);
        *keychain = Keychain{};
        const auto signedOut = signedIn(QStringLiteral("t1"));
        c.misbehave(*keychain);
        signedOut->set(std::nullopt);

        const QFileInfo marked(mark);
        ASSERT_TRUE(marked.exists());
        EXPECT_EQ((marked.permissions() & 0x0077).toInt(), 0);  // group and others: nothing
        EXPECT_EQ((QFileInfo(marked.absolutePath()).permissions() & 0x0077).toInt(), 0);

        const auto next = restart();
        EXPECT_EQ(next->token(), std::nullopt);
        c.recover(*keychain);
        ASSERT_TRUE(test::runUntil([&] { return !keychain->stored && !QFile::exists(mark); }));
        EXPECT_EQ(restart()->token(), std::nullopt);
    }
}

// A sign-in while the keychain does not take it lives in memory, and reaches the keychain as soon as
// it does; until then the keychain keeps what it held, and nothing marks it as signed out.
TEST_F(TokenVaultTest, ATokenTheKeychainDidNotTakeReachesItOnceItAnswers) {
    const struct {
        const char* keychain;
        bool atLoad;  // misbehaving from the start of the run, or only from the sign-in
        void (*misbehave)(Keychain&);
        void (*recover)(Keychain&);
    } cases[] = {
        {"missing at start", true, [](Keychain& k) { k.answers = false; }, [](Keychain& k) { k.answers = true; }},
        {"refusing", false, [](Keychain& k) { k.answers = false; }, [](Keychain& k) { k.answers = true; }},
        {"stalling", false, [](Keychain& k) { k.held = true; }, [](Keychain& k) { k.held = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keychain);
        *keychain = Keychain{};
        keychain->stored = QStringLiteral("previous user");
        if (c.atLoad)
            c.misbehave(*keychain);
        const auto vault = restart();
        c.misbehave(*keychain);
        vault->set(QStringLiteral("t2"));
        EXPECT_EQ(vault->token(), QStringLiteral("t2"));
        if (!keychain->held) {
            ASSERT_TRUE(test::runUntil([&] { return vault->memoryOnly(); }));
            EXPECT_TRUE(vault->takeMemoryOnlyNotice());
            EXPECT_FALSE(vault->takeMemoryOnlyNotice());
        }
        EXPECT_FALSE(QFile::exists(mark)) << "nobody signed out";
        EXPECT_EQ(keychain->stored, QStringLiteral("previous user"));

        c.recover(*keychain);
        ASSERT_TRUE(test::runUntil([&] { return keychain->stored == QStringLiteral("t2"); }));
        ASSERT_TRUE(test::runUntil([&] { return !QFile::exists(mark) && !vault->memoryOnly(); }));
        EXPECT_EQ(restart()->token(), QStringLiteral("t2"));
    }
}

// Start with the keyring locked and dismiss its prompt: that is the answer for the run. The sign-in
// lives in memory and nothing asks again, however long the run; once the keyring is unlocked by other
// means the token reaches it, still without a prompt.
TEST_F(TokenVaultTest, ADismissedUnlockPromptIsTheAnswerForTheRun) {
    keychain->stored = QStringLiteral("previous user");
    keychain->locked = true;
    const auto vault = restart();
    EXPECT_EQ(vault->token(), std::nullopt) << "the stored session stays behind the lock";
    EXPECT_EQ(keychain->prompts, 1);

    vault->set(QStringLiteral("t2"));
    ASSERT_TRUE(test::runUntil([&] { return vault->memoryOnly() && keychain->contacts() >= 8; }));
    EXPECT_EQ(keychain->prompts, 1) << "asked again";
    EXPECT_EQ(vault->token(), QStringLiteral("t2"));

    keychain->locked = false;  // the user unlocked it elsewhere
    ASSERT_TRUE(test::runUntil([&] { return keychain->stored == QStringLiteral("t2") && !QFile::exists(mark); }));
    EXPECT_FALSE(vault->memoryOnly());
    EXPECT_EQ(keychain->prompts, 1);
}

// A run that started behind a dismissed prompt and signed in only in memory ends with the keychain as
// it found it: the next start asks for the keyring once, and the session stored before comes back
// once the keyring opens. A sign-out not yet finished is finished by that start instead, whatever was
// signed in after it.
TEST_F(TokenVaultTest, ASignInKeptInMemoryLeavesTheStoredSessionToTheNextStart) {
    const struct {
        const char* next;
        bool signedOutFirst;  // the run signed the stored user out before signing in again
        void (*keyringAtNextStart)(Keychain&);
        std::optional<QString> token;
        int prompts;  // at the next start
    } cases[] = {
        {"unlocked in its prompt", false, [](Keychain& k) { k.unlockWhenAsked = true; }, QStringLiteral("t1"), 1},
        {"its prompt dismissed again", false, [](Keychain&) {}, std::nullopt, 1},
        {"unlocked before it", false, [](Keychain& k) { k.locked = false; }, QStringLiteral("t1"), 0},
        {"unlocked, a sign-out pending", true, [](Keychain& k) { k.locked = false; }, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        *keychain = Keychain{};
        signedIn(QStringLiteral("t1"));
        keychain->locked = true;
        {
            const auto run = restart();
            EXPECT_EQ(run->token(), std::nullopt);
            if (c.signedOutFirst)
                run->set(std::nullopt);
            run->set(QStringLiteral("t2"));
            ASSERT_TRUE(test::runUntil([&] { return run->memoryOnly() && keychain->contacts() >= 8; }));
            EXPECT_EQ(keychain->prompts, 1);
        }
        EXPECT_EQ(QFile::exists(mark), c.signedOutFirst);

        c.keyringAtNextStart(*keychain);
        const int promptsBefore = keychain->prompts;
        const auto next = restart();
        EXPECT_EQ(next->token(), c.token);
        EXPECT_EQ(keychain->prompts - promptsBefore, c.prompts);
        if (c.signedOutFirst) {
            ASSERT_TRUE(test::runUntil([&] { return !keychain->stored && !QFile::exists(mark); }));
        } else {
            EXPECT_EQ(keychain->stored, QStringLiteral("t1"));
            EXPECT_FALSE(QFile::exists(mark));
        }
    }
}

// A removal is taken as done only once the token reads back as gone from an open keychain; until then
// the mark stays, every start is signed out, and the removal is asked for again.
TEST_F(TokenVaultTest, ARemovalCountsOnlyOnceTheKeychainShowsItDone) {
    const struct {
        const char* keychain;
        void (*misbehave)(Keychain&);
        void (*recover)(Keychain&);
    } cases[] = {
        {"locked, its prompt dismissed", [](Keychain& k) { k.locked = true; }, [](Keychain& k) { k.locked = false; }},
        {"taking removals and keeping the token", [](Keychain& k) { k.removalIgnored = true; },
         [](Keychain& k) { k.removalIgnored = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keychain);
        *keychain = Keychain{};
        const auto signedOut = signedIn(QStringLiteral("t1"));
        c.misbehave(*keychain);
        signedOut->set(std::nullopt);
        ASSERT_TRUE(test::runUntil([&] { return keychain->contacts() >= 8; }));
        EXPECT_EQ(keychain->stored, QStringLiteral("t1"));
        EXPECT_TRUE(QFile::exists(mark)) << "the sign-out could still be undone";
        EXPECT_LE(keychain->prompts, 1);

        EXPECT_EQ(restart()->token(), std::nullopt);
        c.recover(*keychain);
        ASSERT_TRUE(test::runUntil([&] { return !keychain->stored && !QFile::exists(mark); }));
        EXPECT_EQ(restart()->token(), std::nullopt);
    }
}

}  // namespace
}  // namespace velmora::platform
