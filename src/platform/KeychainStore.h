#pragma once

#include "platform/SecretStore.h"

#include <QString>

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
//
// The keychain library queues every job of the process in one place, which hears of a job's end on
// the thread that started the first job: once that thread has ended, no later job ends. So every
// store asks on one keychain thread that lasts as long as the process, and a store made after
// another has gone is heard as well as the first.
class KeychainStore final : public SecretStore {
public:
    KeychainStore(QString service, QString key);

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
};

}  // namespace velmora::platform
