#include "platform/KeychainStore.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>

#include <memory>

namespace velmora::platform {
namespace {

// Jobs are deleted later rather than with the waiting frame: a job still running when the store goes
// must find itself alive when it finishes.
template <typename JobType>
JobType* newJob(const QString& service, const QString& key) {
    auto* job = new JobType(service);
    job->setAutoDelete(true);
    job->setKey(key);
    return job;
}

// A property read of the bus's own service: an answer comes at once or never.
constexpr int kLockAnswerMs = 5000;

// The process's one keychain thread; the jobs are made through its object, so that they live there.
class KeychainThread {
public:
    KeychainThread() {
        thread_.setObjectName(QStringLiteral("keychain"));
        onThread_.moveToThread(&thread_);
        thread_.start();
    }
    ~KeychainThread() {
        thread_.quit();
        thread_.wait();
    }
    KeychainThread(const KeychainThread&) = delete;
    KeychainThread& operator=(const KeychainThread&) = delete;

    QObject& onThread() { return onThread_; }

private:
    QThread thread_;
    QObject onThread_;
};

QObject& keychainThread() {
    static KeychainThread thread;
    return thread.onThread();
}

}  // namespace

KeychainStore::KeychainStore(QString service, QString key) : service_(std::move(service)), key_(std::move(key)) {}

QCoro::Task<KeychainStore::Outcome> KeychainStore::run(std::function<QKeychain::Job*()> make) {
    // Shared with the job, so that one that outlives this frame still has somewhere to answer.
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFutureWatcher<Outcome> watcher;
    watcher.setFuture(promise->future());
    promise->start();
    QMetaObject::invokeMethod(&keychainThread(), [make = std::move(make), promise] {
        QKeychain::Job* job = make();
        QObject::connect(job, &QKeychain::Job::finished, [promise](QKeychain::Job* done) {
            const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done);
            promise->addResult(Outcome{static_cast<int>(done->error()), read ? read->textData() : QString()});
            promise->finish();
        });
        job->start();
    });
    co_await qCoro(&watcher, &QFutureWatcherBase::finished);
    co_return watcher.result();
}

// Each job is started apart from the co_await: GCC destroys a temporary argument of an awaited call
// twice, and here that argument holds the token.
QCoro::Task<SecretStore::Read> KeychainStore::read() {
    QCoro::Task<Outcome> reading =
        run([service = service_, key = key_] { return newJob<QKeychain::ReadPasswordJob>(service, key); });
    const Outcome outcome = co_await std::move(reading);
    if (outcome.error == QKeychain::NoError) {
        co_return Read{true, outcome.text};
    }
    co_return Read{outcome.error == QKeychain::EntryNotFound, std::nullopt};
}

QCoro::Task<bool> KeychainStore::write(QString value) {
    QCoro::Task<Outcome> writing = run([service = service_, key = key_, value = std::move(value)] {
        auto* job = newJob<QKeychain::WritePasswordJob>(service, key);
        job->setTextData(value);
        return job;
    });
    const Outcome outcome = co_await std::move(writing);
    co_return outcome.error == QKeychain::NoError;
}

QCoro::Task<bool> KeychainStore::remove() {
    QCoro::Task<Outcome> removing =
        run([service = service_, key = key_] { return newJob<QKeychain::DeletePasswordJob>(service, key); });
    const Outcome outcome = co_await std::move(removing);
    co_return outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound;
}

QCoro::Task<std::optional<bool>> KeychainStore::locked() {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(ask, kLockAnswerMs));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<QDBusVariant> reply = watcher;
    if (reply.isError())
        co_return std::nullopt;
    co_return reply.value().variant().toBool();
}

}  // namespace velmora::platform
