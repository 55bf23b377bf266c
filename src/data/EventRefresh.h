#pragma once

#include <QStringView>

namespace velmora::data {

// What an event of the stream makes the repository ask the service again.
struct EventRefresh {
    bool active = false;  // asked first
    bool inbox = false;
    bool me = false;
};

EventRefresh refreshFor(QStringView eventType);

}  // namespace velmora::data
