#pragma once

#include "model/RequestDto.h"

#include <QString>

#include <optional>

namespace velmora::ui::components {

// How a closed request ended, in words, when there is more to say than its state: help given, or
// the requester's reason for cancelling. None for every other ending and for a request still going.
std::optional<QString> outcomeText(const model::RequestDto& request);

}  // namespace velmora::ui::components
