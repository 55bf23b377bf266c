#pragma once

#include <QString>

#include "model/Model.h"

namespace velmora::api {
class VelmoraApi;
}

namespace velmora::test {

class ShellWindow;

// What the phones did on the service before the window was opened.

inline constexpr model::LatLon kBreakdown{55.8400, 37.6156};
inline constexpr model::LatLon kHelperWaits{55.8415, 37.6190};

// The window's phone signed in earlier as `login`, its token kept, and waiting near the breakdown.
void signedInEarlier(ShellWindow& phone, const QString& login);
// The helper responds to the driver's request and the driver chooses them.
model::RequestDto chosen(api::VelmoraApi& helper, api::VelmoraApi& driver, qint64 id);

}  // namespace velmora::test
