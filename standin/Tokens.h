#pragma once

#include <string>
#include <string_view>

namespace velmora::standin {

// Unguessable hexadecimal text from the system's random source (session tokens, codes, share links).
std::string randomToken(std::size_t bytes);

// Comparison whose time does not depend on where the texts differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace velmora::standin
