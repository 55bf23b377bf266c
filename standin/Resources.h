#pragma once

#include <string_view>

// JSON documents compiled into the stand-in.
namespace velmora::standin::resources {
std::string_view knowledge();  // the reference base served at "api/knowledge"
std::string_view assistant();  // the assistant's questions, replies and chat texts
}  // namespace velmora::standin::resources
