#pragma once

#include "platform/SecretStore.h"

#include <QString>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora::platform {

// The session token: an in-memory copy that every request reads, kept in step with the system's
// secret store. A store that refuses or fails a change is asked again, the pauses growing, until it
// holds the latest token; meanwhile the token lives in memory.
//
// A store found locked after a call (its unlock prompt dismissed, or no prompt could be shown) has
// had the user's answer for this run: nothing that could ask again is sent to it until it says,
// asked without a prompt at each pause, that it was unlocked by other means; then it takes the
// latest token.
//
// A start must never sign back in a user who signed out, whatever the store did with the removal.
// So before a sign-out the vault leaves a mark in a private file, and clears it only once the store
// holds a later change: the removal once it reads back as gone from a store that says it is open (a
// locked keyring takes a removal without a word and deletes nothing), or a newer token written over
// the old one. A start that finds the mark trusts nothing the store holds, starts signed out and asks
// the store again to forget. A write still pending leaves no mark: a sign-in the store never took is
// gone with the run, and the next start reads the token stored before, asking the store once.
class TokenVault : public std::enable_shared_from_this<TokenVault> {
public:
    struct Options {
        QString signedOutMark;  // the mark's file; none when empty
        std::chrono::milliseconds firstRetry = std::chrono::seconds(2);
        std::chrono::milliseconds longestRetry = std::chrono::minutes(1);
    };

    static std::shared_ptr<TokenVault> create(std::unique_ptr<SecretStore> store, Options options);

    // Reads the stored token into memory; run it before the first request. A store slow to answer
    // (a keyring asking for its password) is waited for, however long it takes.
    QCoro::Task<> load();

    std::optional<QString> token() const;
    void set(std::optional<QString> token);

    // True while the store does not hold the latest token: none answered, or it refused the change.
    bool memoryOnly() const;
    bool takeMemoryOnlyNotice();
    // True while the store stays locked after the user's answer (see the class comment).
    bool locked() const;

private:
    TokenVault(std::unique_ptr<SecretStore> store, Options options);

    // Writes until the store holds the latest token; one writer at a time keeps the writes in order.
    QCoro::Task<> persist();
    QCoro::Task<bool> store(std::optional<QString> token);
    QCoro::Task<bool> removeConfirmed();
    // After a call: a store still locked has had the user's answer.
    QCoro::Task<> noteLocked();
    QCoro::Task<std::optional<bool>> lockState();
    void markSignOutPending() const;
    bool signOutPending() const;
    void clearSignOutPending() const;

    std::unique_ptr<SecretStore> store_;
    Options options_;
    QTimer retry_;
    std::chrono::milliseconds nextPause_;
    std::optional<QString> token_;
    bool changedDuringLoad_ = false;
    bool loading_ = false;
    bool dirty_ = false;
    bool writing_ = false;
    bool memoryOnly_ = false;
    bool noticeGiven_ = false;
    bool declined_ = false;  // see the class comment
};

}  // namespace velmora::platform
