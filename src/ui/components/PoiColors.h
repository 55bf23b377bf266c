#pragma once

#include <array>
#include <string_view>

namespace velmora::ui::components {

struct PoiColor {
    std::string_view kind;
    std::string_view color;
};

// Marker colour of each kind of place, in the order the map page receives them. A constant table
// needs no run-time initialisation, so reading it is safe from any thread.
inline constexpr std::array<PoiColor, 5> POI_COLORS{{
    {"pro", "#6A1B9A"},
    {"fuel", "#EF6C00"},
    {"tyres", "#455A64"},
    {"car_repair", "#00838F"},
    {"home", "#2E7D32"},
}};

}  // namespace velmora::ui::components
