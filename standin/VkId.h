#pragma once

#include <optional>
#include <string>

#include "standin/State.h"

namespace velmora::standin {

class Server;

// VK ID's authorisation page and token endpoint, so the client's VK ID sign-in runs end to end here. The
// page asks nothing: it signs in as the demo driver and returns at once to the app's redirect address.
void addVkIdRoutes(Server& server);

// The stand-in user a VK ID access token issued here belongs to.
std::optional<Id> vkIdUser(const std::string& accessToken);

}  // namespace velmora::standin
