#pragma once

#include <QStringView>

#include <span>

namespace velmora::geo {

// A make and its model names joined with "|", in display order.
struct MakeModels {
    QStringView make;
    QStringView models;
};

std::span<const MakeModels> vehicleModelTable();

}  // namespace velmora::geo
