#pragma once

#include <QString>

#include <optional>

#include "model/LatLon.h"

namespace velmora::ui::screens {

// The point picker for `purpose` (a path segment, percent-encoded), opened at `start` when there is
// one; the coordinates are written so that they read back as the same numbers.
QString pickRoute(const QString& purpose, const std::optional<model::LatLon>& start = std::nullopt);

}  // namespace velmora::ui::screens
