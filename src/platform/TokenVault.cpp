#include "platform/TokenVault.h"

#include "platform/Log.h"
#include "platform/PrivateFiles.h"

#include <QFile>

#include <algorithm>

namespace velmora::platform {

std::shared_ptr<TokenVault> TokenVault::create(std::unique_ptr<SecretStore> store, Options options) {
    return std::shared_ptr<TokenVault>(new TokenVault(std::move(store), std::move(options)));
}

TokenVault::TokenVault(std::unique_ptr<SecretStore> store, Options options)
    : store_(std::move(store)), options_(std::move(options)), nextPause_(options_.firstRetry) {
    retry_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, [this] {
        if (!writing_)
            persist();
    });
}

QCoro::Task<> TokenVault::load() {
    const auto self = shared_from_this();
    if (signOutPending()) {
        // The store never confirmed a sign-out: what it holds may be the signed-out user's token.
        if (!changedDuringLoad_)
            set(std::nullopt);
        co_return;
    }
    loading_ = true;
    const SecretStore::Read stored = co_await store_->read();
    if (!stored.value)
        co_await noteLocked();
    loading_ = false;
    if (!stored.answered) {
        qCWarning(platformLog) << "the keychain did not answer: the session is kept in memory only";
        memoryOnly_ = true;
    } else if (!changedDuringLoad_) {
        token_ = stored.value;
    }
}

std::optional<QString> TokenVault::token() const { return token_; }

void TokenVault::set(std::optional<QString> token) {
    token_ = std::move(token);
    changedDuringLoad_ = changedDuringLoad_ || loading_;
    // Only a sign-out is marked: a sign-in that the store has not taken yet lives in memory and is
    // gone with the run, and the token stored before it stays the user's, as nobody signed it out.
    if (!token_)
        markSignOutPending();
    dirty_ = true;
    // A new change is tried at once rather than after the pause a refused one waits out.
    retry_.stop();
    if (!writing_)
        persist();
}

QCoro::Task<> TokenVault::persist() {
    const auto self = shared_from_this();
    writing_ = true;
    bool refused = false;
    while (dirty_ && !refused) {
        dirty_ = false;
        QCoro::Task<bool> storing = store(token_);
        refused = !co_await std::move(storing);
    }
    writing_ = false;
    if (refused) {
        qCWarning(platformLog) << "the keychain refused a change; it is tried again in" << nextPause_.count() << "ms";
        memoryOnly_ = true;
        dirty_ = true;
        retry_.start(nextPause_);
        nextPause_ = std::min(nextPause_ * 2, options_.longestRetry);
        co_return;
    }
    memoryOnly_ = false;
    nextPause_ = options_.firstRetry;
    // The store holds the latest change, a sign-out or a token that replaced the signed-out one.
    clearSignOutPending();
}

QCoro::Task<bool> TokenVault::store(std::optional<QString> token) {
    if (declined_) {
        const std::optional<bool> locked = co_await lockState();
        if (locked != false)
            co_return false;
        declined_ = false;
    }
    // Started apart from the co_await: GCC destroys a temporary argument of an awaited call twice.
    QCoro::Task<bool> changing = token ? store_->write(*token) : removeConfirmed();
    const bool taken = co_await std::move(changing);
    if (!taken)
        co_await noteLocked();
    co_return taken;
}

QCoro::Task<bool> TokenVault::removeConfirmed() {
    if (!co_await store_->remove())
        co_return false;
    // A locked store takes a removal without a word and deletes nothing, and reading it back would ask
    // for its password: the removal waits until it is open.
    const std::optional<bool> locked = co_await lockState();
    if (locked == true)
        co_return false;
    const SecretStore::Read left = co_await store_->read();
    co_return left.answered && !left.value;
}

// Each await is a statement of its own: GCC 12 mishandles one inside a condition.
QCoro::Task<std::optional<bool>> TokenVault::lockState() {
    QCoro::Task<std::optional<bool>> asking = store_->locked();
    const std::optional<bool> locked = co_await std::move(asking);
    co_return locked;
}

QCoro::Task<> TokenVault::noteLocked() {
    if (declined_)
        co_return;
    const std::optional<bool> locked = co_await lockState();
    declined_ = locked == true;
}

void TokenVault::markSignOutPending() const {
    if (!options_.signedOutMark.isEmpty())
        writePrivateFile(options_.signedOutMark, {});
}

bool TokenVault::signOutPending() const {
    return !options_.signedOutMark.isEmpty() && QFile::exists(options_.signedOutMark);
}

void TokenVault::clearSignOutPending() const {
    if (!options_.signedOutMark.isEmpty())
        QFile::remove(options_.signedOutMark);
}

bool TokenVault::memoryOnly() const { return memoryOnly_; }

bool TokenVault::locked() const { return declined_; }

bool TokenVault::takeMemoryOnlyNotice() {
    if (!memoryOnly_ || noticeGiven_) {
        return false;
    }
    noticeGiven_ = true;
    return true;
}

}  // namespace velmora::platform
