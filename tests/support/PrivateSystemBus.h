#pragma once

#include <QString>

#include "support/PrivateBus.h"

namespace velmora::test {

// A bus of the test's own in place of this process's system bus, where the desktop's location service
// lives, so only the test's own service answers there. It must be in place before the process's first
// system-bus connection, which reads the address once; it stays for as long as the process uses it.
class PrivateSystemBus {
public:
    PrivateSystemBus();

    bool running() const { return bus_.running(); }
    const QString& address() const { return bus_.address(); }

private:
    PrivateBus bus_;
};

}  // namespace velmora::test
