#pragma once

#include "model/RequestDto.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace velmora::ui::screens {

// What an open request shows of its search time. Moments are compared with the screen's clock
// reading, the moment itself counting as reached, so an item appears at the first tick at or after
// its moment and a redraw for another reason does not move it.
struct Lifetime {
    // "Searching until HH:mm" in the device's zone; none hides the whole block, items included.
    std::optional<QString> expiryLine;
    bool canExtend = false;
    bool canCallPros = false;

    bool operator==(const Lifetime&) const = default;
};

Lifetime lifetime(const model::RequestDto& request, const QDateTime& now,
                  const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace velmora::ui::screens
