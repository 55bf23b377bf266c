#pragma once

#include "model/LatLon.h"

#include <QList>

namespace velmora::ui::screens {

// The chosen helper's way as the requester's view draws it: downloaded whole when the view loads,
// then grown by each point the events stream announces, so a long way is not downloaded and decoded
// again for every new point.
class HelperWay {
public:
    const QList<model::LatLon>& points() const { return points_; }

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
    QList<model::LatLon> points_;
    QList<model::LatLon> announced_;  // since the download on its way was sent
    bool downloading_ = false;
};

}  // namespace velmora::ui::screens
