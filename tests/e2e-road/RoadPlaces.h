#pragma once

#include <QString>

// Where the roads happen: the driver breaks down a few hundred metres from where the helper waits,
// out of reach of the demo's neighbours, so the helper's inbox holds only what the road publishes.
namespace velmora::test::road {

inline constexpr double kBreakdownLat = 55.8400;
inline constexpr double kBreakdownLon = 37.6156;
inline constexpr double kHelperLat = 55.8415;
inline constexpr double kHelperLon = 37.6190;

inline const QString kBreakdown = QStringLiteral("Сел аккумулятор, машина не заводится");

}  // namespace velmora::test::road
