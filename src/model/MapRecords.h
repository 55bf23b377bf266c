#pragma once

// What the map lookups answer, and the markers the maps draw.

#include "model/Enumerations.h"
#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// One position of a helper.
struct MapPoint {
    double lat = 0;
    double lon = 0;
    QString kind{};

    bool operator==(const MapPoint&) const = default;
};

constexpr auto describe(RecordTag<MapPoint>) {
    using R = MapPoint;
    return std::tuple{required("lat", &R::lat), required("lon", &R::lon), required("kind", &R::kind)};
}

// One request waiting for help.
struct MapRequest {
    qint64 id = 0;
    double lat = 0;
    double lon = 0;
    std::optional<QString> failureCode{};
    std::optional<Urgency> urgency{};
    std::optional<QString> title{};

    bool operator==(const MapRequest&) const = default;
};

constexpr auto describe(RecordTag<MapRequest>) {
    using R = MapRequest;
    return std::tuple{required("id", &R::id),        required("lat", &R::lat),
                      required("lon", &R::lon),      field("failureCode", &R::failureCode),
                      field("urgency", &R::urgency), field("title", &R::title)};
}

// One place on a map.
struct MapPoi {
    double lat = 0;
    double lon = 0;
    QString kind{};
    std::optional<QString> title{};
    bool highlighted = false;

    bool operator==(const MapPoi&) const = default;
};

constexpr auto describe(RecordTag<MapPoi>) {
    using R = MapPoi;
    return std::tuple{required("lat", &R::lat), required("lon", &R::lon), required("kind", &R::kind),
                      field("title", &R::title), field("highlighted", &R::highlighted)};
}

// Helpers and waiting requests near a point. The counts are the service's, not the list lengths.
struct MapNearby {
    QList<MapPoint> helpers{};
    qint32 helpersCount = 0;
    QList<MapRequest> requests{};
    qint32 waitingCount = 0;

    bool operator==(const MapNearby&) const = default;
};

constexpr auto describe(RecordTag<MapNearby>) {
    using R = MapNearby;
    return std::tuple{required("helpers", &R::helpers), required("helpersCount", &R::helpersCount),
                      required("requests", &R::requests), field("waitingCount", &R::waitingCount)};
}

}  // namespace velmora::model
