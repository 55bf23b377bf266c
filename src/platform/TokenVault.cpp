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
    if (memoryOnly_) {
        return;
    }
    dirty_ = true;
    if (!writing_) {
        persist();
    }
}

QCoro::Task<> TokenVault::persist() {
    const auto self = shared_from_this();
    writing_ = true;
    while (dirty_ && !memoryOnly_) {
        dirty_ = false;
        const std::optional<QString> wanted = token_;
        const bool stored = wanted ? co_await store_->write(*wanted) : co_await store_->remove();
        memoryOnly_ = memoryOnly_ || !stored;
    }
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
