#include "platform/KeychainStore.h"

#include <qt6keychain/keychain.h>

#include <QCoroSignal>
#include <QPointer>

#include <memory>

namespace velmora::platform {
namespace {

// Jobs are deleted later rather than with the waiting frame: a job that missed the answer limit may
// still finish and must find itself alive.
template <typename JobType>
JobType* newJob(const QString& service, const QString& key) {
    auto* job = new JobType(service);
    job->setAutoDelete(true);
    job->setKey(key);
    return job;
}

}  // namespace

KeychainStore::KeychainStore(QString service, QString key, std::chrono::milliseconds answerLimit)
    : service_(std::move(service)), key_(std::move(key)), answerLimit_(answerLimit) {}

QCoro::Task<std::optional<int>> KeychainStore::run(QKeychain::Job* job) {
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, answerLimit_);
    if (!finished) {
        co_return std::nullopt;
    }
    co_return static_cast<int>((*finished)->error());
}

QCoro::Task<SecretStore::Read> KeychainStore::read() {
    auto* job = newJob<QKeychain::ReadPasswordJob>(service_, key_);
    const QPointer<QKeychain::ReadPasswordJob> guard(job);
    const auto error = co_await run(job);
    if (error == QKeychain::NoError && guard) {
        co_return Read{true, guard->textData()};
    }
    co_return Read{error == QKeychain::EntryNotFound, std::nullopt};
}

QCoro::Task<bool> KeychainStore::write(QString value) {
    auto* job = newJob<QKeychain::WritePasswordJob>(service_, key_);
    job->setTextData(value);
    co_return co_await run(job) == QKeychain::NoError;
}

QCoro::Task<bool> KeychainStore::remove() {
    const auto error = co_await run(newJob<QKeychain::DeletePasswordJob>(service_, key_));
    co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

}  // namespace velmora::platform
