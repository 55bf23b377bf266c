#pragma once

#include <string>

namespace velmora::bench {

// Keeps the token where the client keeps it, as an earlier sign-in does, so a client started afterwards
// opens signed in. False when the keyring took none (no session bus, or a keyring that stays locked).
bool keepToken(const std::string& token);

}  // namespace velmora::bench
