#pragma once

#include "model/LatLon.h"
#include "ui/components/DrawnTrack.h"

#include <QList>

namespace velmora::ui::screens {

// The chosen helper's way as the requester's view draws it: downloaded whole when the view loads,
// then grown by each point the events stream announces, so a long way is not downloaded and decoded
// again for every new point.
class HelperWay {
public:
    const QList<model::LatLon>& points() const { return way_.way(); }
    // What the map draws of it.
    const QList<model::LatLon>& drawn() const { return way_.drawn(); }

    // A download of the whole way is sent: a point announced while it is on its way may be missing
    // from its answer, and is kept past it.
    void downloading();
    // The download's answer, in the service's order.
    void downloaded(QList<model::LatLon> points);
    // A failed download leaves no way drawn.
    void failed();
    // A point the events stream announced.
    void arrived(model::LatLon point);

private:
    components::DrawnTrack way_;
    QList<model::LatLon> announced_;  // since the download on its way was sent
    bool downloading_ = false;
};

}  // namespace velmora::ui::screens
