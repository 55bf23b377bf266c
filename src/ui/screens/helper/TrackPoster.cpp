/*
 * Turns changes of the key into at most one current post of the position.
 */
#include "ui/screens/helper/TrackPoster.h"

#include "api/VelmoraApi.h"

namespace velmora::ui::screens {

TrackPoster::TrackPoster(api::VelmoraApi& api, qint64 requestId) : api_(api), requestId_(requestId) {}

void TrackPoster::update(Key key) {
    if (key_ == key)
        return;
    // Stored even when nothing is posted, so coming back to an earlier key counts as new and posts
    // again.
    key_ = key;
    post_.cancel();
    if (!key.chosenHelper || !model::isActive(key.state) || !key.position)
        return;
    post_ = scope_.launch([this, point = *key.position]() -> QCoro::Task<> {
        co_await api_.postTrack(requestId_, point.lat, point.lon);  // a failure ends only this child, unseen
    });
}

}  // namespace velmora::ui::screens
