#pragma once

// What the service keeps beside a request: its photos, the chosen helper's track, its share link.

#include "model/Enumerations.h"
#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// A photo attached to a request.
struct PhotoDto {
    qint64 id = 0;
    PhotoKind kind = PhotoKind::REQUEST;
    QString url{};

    bool operator==(const PhotoDto&) const = default;
};

constexpr auto describe(RecordTag<PhotoDto>) {
    using R = PhotoDto;
    return std::tuple{required("id", &R::id), required("kind", &R::kind), required("url", &R::url)};
}

// One recorded position of the chosen helper.
struct TrackPoint {
    double lat = 0;
    double lon = 0;
    QString at{};

    bool operator==(const TrackPoint&) const = default;
};

constexpr auto describe(RecordTag<TrackPoint>) {
    using R = TrackPoint;
    return std::tuple{required("lat", &R::lat), required("lon", &R::lon), required("at", &R::at)};
}

// A link under which a request can be shared outside the app.
struct ShareDto {
    QString url{};

    bool operator==(const ShareDto&) const = default;
};

constexpr auto describe(RecordTag<ShareDto>) {
    using R = ShareDto;
    return std::tuple{required("url", &R::url)};
}

}  // namespace velmora::model
