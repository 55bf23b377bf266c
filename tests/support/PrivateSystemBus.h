#pragma once

#include <QString>
#include <QTemporaryDir>

#include "support/PrivateBus.h"

namespace velmora::test {

// A bus of the test's own in place of this process's system bus, where the desktop's location service
// lives, so only the test's own service answers there; and an empty folder in place of the one where
// Qt's positioning plugin keeps its last fix, so no fix of the machine's own comes back. Both must be in
// place before the process's first system-bus connection and its first position source, which read
// them once; they stay for as long as the process uses them.
class PrivateSystemBus {
public:
    PrivateSystemBus();

    bool running() const { return bus_.running(); }
    const QString& address() const { return bus_.address(); }

private:
    QTemporaryDir data_;
    PrivateBus bus_;
};

}  // namespace velmora::test
