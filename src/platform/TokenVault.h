#pragma once

#include "platform/SecretStore.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace velmora::platform {

// The session token: an in-memory copy that every request reads, kept in step with the system's
// secret store. When the store does not answer, the token lives in memory for this run only.
class TokenVault : public std::enable_shared_from_this<TokenVault> {
public:
    static std::shared_ptr<TokenVault> create(std::unique_ptr<SecretStore> store);

    // Reads the stored token into memory; run it before the first request.
    QCoro::Task<> load();

    std::optional<QString> token() const;
    void set(std::optional<QString> token);

    bool memoryOnly() const;
    bool takeMemoryOnlyNotice();

private:
    explicit TokenVault(std::unique_ptr<SecretStore> store);

    // Writes until the store holds the latest token; one writer at a time keeps the writes in order.
    QCoro::Task<> persist();
    bool needsWrite() const;

    std::unique_ptr<SecretStore> store_;
    std::optional<QString> token_;
    bool changedDuringLoad_ = false;
    bool loading_ = false;
    bool dirty_ = false;
    bool writing_ = false;
    bool memoryOnly_ = false;
    bool noticeGiven_ = false;
};

}  // namespace velmora::platform
