#include "platform/TokenVault.h"

namespace velmora::platform {

std::shared_ptr<TokenVault> TokenVault::create(std::unique_ptr<SecretStore> store) {
    return std::shared_ptr<TokenVault>(new TokenVault(std::move(store)));
}

TokenVault::TokenVault(std::unique_ptr<SecretStore> store) : store_(std::move(store)) {}

QCoro::Task<> TokenVault::load() {
    const auto self = shared_from_this();
    loading_ = true;
    const SecretStore::Read stored = co_await store_->read();
    loading_ = false;
    if (!stored.answered) {
        memoryOnly_ = true;
    } else if (!changedDuringLoad_) {
        token_ = stored.value;
    }
}

std::optional<QString> TokenVault::token() const { return token_; }

void TokenVault::set(std::optional<QString> token) {
    token_ = std::move(token);
    changedDuringLoad_ = changedDuringLoad_ || loading_;
    dirty_ = true;
    if (!writing_) {
        persist();
    }
}

// Forgetting the token is asked of the keychain even once the token lives in memory: a token that
// stayed there from before a failed write would sign the user back in at the next start.
bool TokenVault::needsWrite() const { return dirty_ && (!memoryOnly_ || !token_); }

QCoro::Task<> TokenVault::persist() {
    const auto self = shared_from_this();
    writing_ = true;
    while (needsWrite()) {
        dirty_ = false;
        const std::optional<QString> wanted = token_;
        const bool stored = wanted ? co_await store_->write(*wanted) : co_await store_->remove();
        if (!stored) {
            memoryOnly_ = true;
            // The token this one replaces must not outlive it there either.
            if (wanted) {
                co_await store_->remove();
            }
        }
    }
    dirty_ = false;
    writing_ = false;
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
