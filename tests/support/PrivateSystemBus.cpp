/*
 * Overrides the system bus address, unless the private bus failed to start.
 */
#include "support/PrivateSystemBus.h"

namespace velmora::test {

PrivateSystemBus::PrivateSystemBus() {
    if (bus_.running())
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus_.address().toUtf8());
}

}  // namespace velmora::test
