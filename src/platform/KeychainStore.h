#pragma once

#include "platform/SecretStore.h"

#include <QObject>
#include <QThread>

#include <functional>

namespace QKeychain {
class Job;
}

namespace velmora::platform {

// The session token in the system keychain (the Secret Service on this machine). The keychain is
// asked on a thread of its own: its answer takes several D-Bus round trips, which on the main thread
// would each wait behind the window's first frame and so hold up the first screen. An answer is
// waited for however long it takes: a locked keyring answers once the user has typed its password,
// and one taken for missing would lose the session it holds. Whether it is locked is read from the
// Secret Service itself, which prompts for nothing.
class KeychainStore final : public SecretStore {
public:
    KeychainStore(QString service, QString key);
    ~KeychainStore() override;

    QCoro::Task<Read> read() override;
    QCoro::Task<bool> write(QString value) override;
    QCoro::Task<bool> remove() override;
    // The default collection's lock, as the Secret Service tells it on the session bus.
    QCoro::Task<std::optional<bool>> locked() override;

private:
    struct Outcome {
        int error = 0;
        QString text;  // what a read found
    };

    // Runs the job that `make` creates on the keychain's thread; what it said when it finished.
    QCoro::Task<Outcome> run(std::function<QKeychain::Job*()> make);

    QString service_;
    QString key_;
    QThread thread_;
    QObject onThread_;  // the jobs are made through it, so that they live on thread_
};

}  // namespace velmora::platform
