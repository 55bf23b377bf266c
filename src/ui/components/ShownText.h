#pragma once

#include "model/ShownText.h"

namespace velmora::ui::components {

// The screens' name for the rule that bounds a service text to what its place can show.
namespace shown = model::shown;

}  // namespace velmora::ui::components
