#pragma once

#include <QString>

namespace velmora::platform {

// A notification shown at once. One with the identifier of an earlier one replaces it; a tap opens
// `link` as a link into the app.
struct LocalNotification {
    QString identifier;
    QString title;
    QString body;
    QString link;

    bool operator==(const LocalNotification&) const = default;
};

}  // namespace velmora::platform
