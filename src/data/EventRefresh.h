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

// The first event of every stream. What happened while the client was not listening was never
// announced, so whatever a screen shows may have changed since: it asks again.
bool startsStream(QStringView eventType);

}  // namespace velmora::data
