#include "ui/screens/requester/HelperWay.h"

#include <algorithm>

namespace velmora::ui::screens {

namespace {

// How many of the announced points, from the first, the downloaded way already ends with.
qsizetype alreadyIn(const QList<model::LatLon>& way, const QList<model::LatLon>& announced) {
    for (qsizetype n = std::min(way.size(), announced.size()); n > 0; --n) {
        if (std::equal(announced.cbegin(), announced.cbegin() + n, way.cend() - n))
            return n;
    }
    return 0;
}

}  // namespace

void HelperWay::downloading() {
    downloading_ = true;
    announced_.clear();
}

void HelperWay::downloaded(QList<model::LatLon> points) {
    points.append(announced_.sliced(alreadyIn(points, announced_)));
    way_ = components::DrawnTrack(std::move(points));
    announced_.clear();
    downloading_ = false;
}

void HelperWay::failed() {
    way_ = {};
    announced_.clear();
    downloading_ = false;
}

void HelperWay::arrived(model::LatLon point) {
    way_.append(point);
    if (downloading_)
        announced_.append(point);
}

}  // namespace velmora::ui::screens
