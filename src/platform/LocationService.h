#pragma once

#include "async/TaskScope.h"
#include "model/LatLon.h"
#include "platform/SteadyClock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QGeoPositionInfo>
#include <QList>
#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QGeoPositionInfoSource;

namespace velmora::platform {

using PositionSourceFactory = std::function<QGeoPositionInfoSource*(QObject* parent)>;

// GeoClue, which grants access per desktop id: ours is "velmora", as the .desktop file is named.
// None without a system bus to reach it over.
QGeoPositionInfoSource* geoclueSource(QObject* parent);

struct LocationOptions {
    PositionSourceFactory makeSource = geoclueSource;
    std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc;  // ages of cached fixes
    std::function<qint64()> monotonicMs = steadyClockMs;              // the streaming interval
    int fixLimitMs = 15000;
};

// The device position: one-off fixes and a periodic stream. The desktop has no permission prompt of its
// own; a source that reports an access error (or none at all) means location is not allowed, until the
// next request asks again (the user may grant it, the daemon may come back). Nothing here waits without
// a limit: a one-off fix gives nothing after the fix limit, each caller's own.
//
// One source serves both while it works: a one-off fix asked while streaming comes from the stream.
// Once a source falls idle (its one-off request ended while nothing streams, or streaming stopped) it
// is never asked again: Qt 6.4's geoclue2 plugin then stops its GeoClue client by itself, and a start
// sent before that stop is answered crashes it when the start's own answer comes. The next request
// or stream takes a new source.
class LocationService : public QObject {
    Q_OBJECT

public:
    using Sink = std::function<QCoro::Task<>(model::LatLon point, qint32 intervalSec)>;

    explicit LocationService(LocationOptions options = {}, QObject* parent = nullptr);
    ~LocationService() override;

    bool allowed();
    // Streaming was asked for and a source is there to send its fixes.
    bool streaming();
    // A cached fix younger than two minutes, else the next fix; callers waiting together share it, and a
    // failure answers all of them with nothing, at once (also one the source reports while asked).
    QCoro::Task<std::optional<model::LatLon>> position();
    // Every fix due by the interval (the first one always) goes to the sink.
    void startStream(qint32 intervalSec);
    void stopStream();
    void setSink(Sink sink);

Q_SIGNALS:
    void waitersAnswered();

private:
    struct Waiter {
        QDeadlineTimer deadline;
        bool asker = false;  // the source was asked for this caller's limit
        bool done = false;
        std::optional<model::LatLon> fix;
    };

    QGeoPositionInfoSource* source();
    // The source to ask now: a new one in place of one that fell idle.
    QGeoPositionInfoSource* workingSource();
    void noteIdle();
    std::optional<model::LatLon> freshCachedFix();
    void askSource(int timeoutMs);
    void answerWaiters(std::optional<model::LatLon> fix);
    void onSourceTimeout();
    void onFix(const QGeoPositionInfo& info);
    void takeLatestFix();
    void stream(model::LatLon point);
    void onError(int error);

    LocationOptions options_;
    QGeoPositionInfoSource* source_ = nullptr;
    bool sourceMade_ = false;
    bool spent_ = false;  // the source fell idle: see the class comment
    bool denied_ = false;
    QList<std::shared_ptr<Waiter>> waiters_;
    bool asking_ = false;                     // a request of the source is under way
    std::optional<QGeoPositionInfo> latest_;  // fixes of one event-loop turn count as one batch
    QGeoPositionInfo lastFix_;                // from whichever source, for the cache
    qint32 intervalSec_ = 0;
    std::optional<qint64> lastSentMs_;
    Sink sink_;
    async::TaskScope scope_;  // last: hand-offs unwind while the members above are alive
};

}  // namespace velmora::platform
