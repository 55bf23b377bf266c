#include "support/PrivateSystemBus.h"

namespace velmora::test {

PrivateSystemBus::PrivateSystemBus() {
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
    if (bus_.running())
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus_.address().toUtf8());
}

}  // namespace velmora::test
