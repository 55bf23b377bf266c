#pragma once

#include "model/LatLon.h"

#include <QList>

namespace velmora::ui::components {

// A track draws its newest points as they are and its older ones thinned to half as many to as many
// again, evenly from the way's start: the line keeps its shape, and what it costs to write and draw
// stays bounded however long the way. Where the thinned part ends moves on only every
// `kTrackThinnedEvery` points, so in between a new point adds itself to what is drawn and changes
// nothing before it.
inline constexpr qsizetype kTrackNewestPoints = 1000;
inline constexpr qsizetype kTrackOlderPoints = 1000;
inline constexpr qsizetype kTrackThinnedEvery = 500;
// A track of fewer points is drawn whole.
inline constexpr qsizetype kTrackDrawnPoints = kTrackNewestPoints + kTrackOlderPoints + kTrackThinnedEvery;

// The points of a track the map draws: all of a short track; of a long one its newest points and the
// older ones thinned.
QList<model::LatLon> drawnTrack(const QList<model::LatLon>& track);

// A way that grows by its newest point, with the points of it the map draws kept beside it: a long
// way is not thinned again for every point, only at each step of its thinned part.
class DrawnTrack {
public:
    DrawnTrack() = default;
    explicit DrawnTrack(QList<model::LatLon> way);

    const QList<model::LatLon>& way() const { return way_; }
    const QList<model::LatLon>& drawn() const { return drawn_; }

    void append(model::LatLon point);

private:
    QList<model::LatLon> way_;
    QList<model::LatLon> drawn_;
};

}  // namespace velmora::ui::components
