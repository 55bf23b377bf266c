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
    if (unsettled()) {
        // The store never confirmed the last change: what it holds may be a signed-out user's token.
        if (!changedDuringLoad_)
            set(std::nullopt);
        co_return;
    }
    loading_ = true;
    const SecretStore::Read stored = co_await store_->read();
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
    markUnsettled();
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
        const std::optional<QString> wanted = token_;
        refused = !(wanted ? co_await store_->write(*wanted) : co_await store_->remove());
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
    settle();
}

void TokenVault::markUnsettled() const {
    if (!options_.signedOutMark.isEmpty())
        writePrivateFile(options_.signedOutMark, {});
}

bool TokenVault::unsettled() const {
    return !options_.signedOutMark.isEmpty() && QFile::exists(options_.signedOutMark);
}

void TokenVault::settle() const {
    if (!options_.signedOutMark.isEmpty())
        QFile::remove(options_.signedOutMark);
}

bool TokenVault::memoryOnly() const { return memoryOnly_; }

bool TokenVault::takeMemoryOnlyNotice() {
    if (!memoryOnly_ || noticeGiven_) {
        return false;
    }
    noticeGiven_ = true;
    return true;
}

}  // namespace velmora::platform
