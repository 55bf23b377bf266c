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

    virtual QCoro::Task<Read> read() = 0;
    // Both answer false when no store took the change.
    virtual QCoro::Task<bool> write(QString value) = 0;
    virtual QCoro::Task<bool> remove() = 0;
};

}  // namespace velmora::platform
