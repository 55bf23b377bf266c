#include "ui/components/DrawnTrack.h"

#include <utility>

namespace velmora::ui::components {

namespace {

// The points before this one are thinned; at least the newest `kTrackNewestPoints` are not.
qsizetype thinnedBefore(qsizetype points) {
    if (points < kTrackNewestPoints)
        return 0;
    return (points - kTrackNewestPoints) / kTrackThinnedEvery * kTrackThinnedEvery;
}

}  // namespace

QList<model::LatLon> drawnTrack(const QList<model::LatLon>& track) {
    const qsizetype older = thinnedBefore(track.size());
    const qsizetype stride = (older + kTrackOlderPoints - 1) / kTrackOlderPoints;
    if (stride <= 1)
        return track;
    QList<model::LatLon> drawn;
    drawn.reserve(kTrackOlderPoints + track.size() - older);
    for (qsizetype i = 0; i < older; i += stride)
        drawn.append(track[i]);
    drawn.append(track.sliced(older));
    return drawn;
}

DrawnTrack::DrawnTrack(QList<model::LatLon> way) : way_(std::move(way)), drawn_(drawnTrack(way_)) {}

void DrawnTrack::append(model::LatLon point) {
    way_.append(point);
    if (thinnedBefore(way_.size()) == thinnedBefore(way_.size() - 1))
        drawn_.append(point);
    else
        drawn_ = drawnTrack(way_);
}

}  // namespace velmora::ui::components
