#include "ui/components/DrawnTrack.h"

#include <bit>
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
    // A power of two: as the thinned part grows, the points it keeps stay kept until their stride
    // doubles, so a step of it changes only the few points where it grew.
    const qsizetype stride = qsizetype(std::bit_ceil(quint64((older + kTrackOlderPoints - 1) / kTrackOlderPoints)));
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
