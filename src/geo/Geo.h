#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora::geo {

// Display texts of the road distances and travel times that the service reports; the client
// computes neither itself. A missing value shows as an em dash.
class Geo {
public:
    Geo() = delete;

    // "850 м" up to 999 m, "1,3 км" below 10 km (one decimal, comma), "123 км" beyond.
    static QString formatDistance(std::optional<qint32> metres);
    // "~1 мин" below a minute, "~25 мин" below an hour (nearest minute), "~1 ч 5 мин" beyond
    // (minutes truncated).
    static QString formatEta(std::optional<qint32> seconds);
};

}  // namespace velmora::geo
