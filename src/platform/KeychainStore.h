#pragma once

#include "platform/SecretStore.h"

#include <QObject>
#include <QThread>

#include <chrono>
#include <functional>

namespace QKeychain {
class Job;
}

namespace velmora::platform {

// The session token in the system keychain (the Secret Service on this machine). The keychain is
// asked on a thread of its own: its answer takes several D-Bus round trips, which on the main thread
// would each wait behind the window's first frame and so hold up the first screen.
class KeychainStore final : public SecretStore {
public:
    // A keychain that has not answered within `answerLimit` counts as missing: a locked keyring
    // would otherwise hold up the start of the app behind its prompt.
    explicit KeychainStore(QString service, QString key,
                           std::chrono::milliseconds answerLimit = std::chrono::seconds(10));
    ~KeychainStore() override;

    QCoro::Task<Read> read() override;
    QCoro::Task<bool> write(QString value) override;
    QCoro::Task<bool> remove() override;

private:
    struct Outcome {
        int error = 0;
        QString text;  // what a read found
    };

    // Runs the job that `make` creates on the keychain's thread; what it said when it finished in
    // time, else none.
    QCoro::Task<std::optional<Outcome>> run(std::function<QKeychain::Job*()> make);

    QString service_;
    QString key_;
    std::chrono::milliseconds answerLimit_;
    QThread thread_;
    QObject onThread_;  // the jobs are made through it, so that they live on thread_
};

}  // namespace velmora::platform
