#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace velmora::platform {

// One secret in a store kept by the system (the session token in the keychain).
class SecretStore {
public:
    struct Read {
        bool answered = false;         // false: no store answered
        std::optional<QString> value;  // none: nothing stored
    };

    virtual ~SecretStore() = default;

    // A locked store may ask the user to unlock it, for each of these.
    virtual QCoro::Task<Read> read() = 0;
    // Both answer false when no store took the change.
    virtual QCoro::Task<bool> write(QString value) = 0;
    virtual QCoro::Task<bool> remove() = 0;
    // Whether the store is locked, learnt without asking the user anything; none when it cannot tell.
    virtual QCoro::Task<std::optional<bool>> locked() { co_return std::nullopt; }
};

}  // namespace velmora::platform
