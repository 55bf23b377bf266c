#pragma once

#include "async/Sleep.h"
#include "async/TaskScope.h"
#include "model/LatLon.h"
#include "platform/SteadyClock.h"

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
// None without a system bus to reach it over, or without GeoClue on it.
QGeoPositionInfoSource* geoclueSource(QObject* parent);

struct LocationOptions {
    PositionSourceFactory makeSource = geoclueSource;
    std::function<qint64()> monotonicMs = steadyClockMs;  // ages of fixes and the streaming interval
    async::Sleep sleep = async::realSleep();              // until the interval runs out on that clock
    int fixLimitMs = 15000;
};

// The device position: one-off fixes and a periodic stream. The desktop has no permission prompt of its
// own; a source that reports an access error (or none at all) means location is not allowed, until the
// next request asks again (the user may grant it, the daemon may come back). Nothing here waits without
// a limit: a one-off fix gives nothing after the fix limit, each caller's own.
//
// One position source, made at the first use, serves both for as long as this service lives: a one-off
// fix asked while streaming comes from the stream, and a fix is as fresh as the moment it came in, not
// as the time the device stamped on it (a device standing still reports its last fix, stamped long ago).
// Streaming sends the first fix at once, then the newest one once an interval, when it runs out: a move
// just after a send is not lost, and a device that stands still is still reported with its last fix.
class LocationService : public QObject {
    Q_OBJECT

public:
    using Sink = std::function<QCoro::Task<>(model::LatLon point, qint32 intervalSec)>;

    explicit LocationService(LocationOptions options = {}, QObject* parent = nullptr);
    ~LocationService() override;

    bool allowed();
    // There is a location service to ask at all.
    bool present();
    // Streaming was asked for and a source is there to send its fixes.
    bool streaming();
    // A cached fix younger than two minutes, else the next fix; callers waiting together share it, and a
    // failure answers all of them with nothing, at once (also one the source reports while asked).
    QCoro::Task<std::optional<model::LatLon>> position();
    // The first fix, then the newest one once an interval, goes to the sink.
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
    std::optional<model::LatLon> freshCachedFix() const;
    void askSource(int timeoutMs);
    void answerWaiters(std::optional<model::LatLon> fix);
    void onSourceTimeout();
    void onFix(const QGeoPositionInfo& info);
    void takeLatestFix();
    void offerToStream();
    void sendNewestFix();
    QCoro::Task<> paceStream();
    void onError(int error);

    LocationOptions options_;
    QGeoPositionInfoSource* source_ = nullptr;
    bool sourceMade_ = false;
    bool denied_ = false;
    QList<std::shared_ptr<Waiter>> waiters_;
    bool asking_ = false;                     // a request of the source is under way
    std::optional<QGeoPositionInfo> latest_;  // fixes of one event-loop turn count as one batch
    QGeoPositionInfo lastFix_;
    std::optional<qint64> lastFixAtMs_;  // when it came in
    qint32 intervalSec_ = 0;
    bool updating_ = false;  // the source was started for the stream
    std::optional<qint64> lastSentMs_;
    async::Job pacing_;
    Sink sink_;
    async::TaskScope scope_;  // last: hand-offs unwind while the members above are alive
};

}  // namespace velmora::platform
