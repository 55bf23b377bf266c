#pragma once

#include <QString>

#include <optional>

namespace velmora::ui::screens {

// The home map's summary of how many people nearby wait for help and how many are ready to give
// it; none when there is neither.
std::optional<QString> nearbyText(qint32 waiting, qint32 helpers);

}  // namespace velmora::ui::screens
