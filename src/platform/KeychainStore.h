#pragma once

#include "platform/SecretStore.h"

#include <chrono>

namespace QKeychain {
class Job;
}

namespace velmora::platform {

// The session token in the system keychain (the Secret Service on this machine).
class KeychainStore final : public SecretStore {
public:
    // A keychain that has not answered within `answerLimit` counts as missing: a locked keyring
    // would otherwise hold up the start of the app behind its prompt.
    explicit KeychainStore(QString service, QString key,
                           std::chrono::milliseconds answerLimit = std::chrono::seconds(10));

    QCoro::Task<Read> read() override;
    QCoro::Task<bool> write(QString value) override;
    QCoro::Task<bool> remove() override;

private:
    // The job's error when it finished in time, else none.
    QCoro::Task<std::optional<int>> run(QKeychain::Job* job);

    QString service_;
    QString key_;
    std::chrono::milliseconds answerLimit_;
};

}  // namespace velmora::platform
