#include "platform/LocationService.h"

#include "async/Wait.h"
#include "platform/GeoClueSource.h"
#include "platform/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGeoPositionInfoSource>
#include <QScopeGuard>
#include <QTimer>

#include <limits>

namespace velmora::platform {
namespace {

constexpr qint64 kCachedFixMaxAgeMs = 120 * 1000;

model::LatLon latLon(const QGeoPositionInfo& info) {
    return model::LatLon{info.coordinate().latitude(), info.coordinate().longitude()};
}

}  // namespace

QGeoPositionInfoSource* geoclueSource(QObject* parent) {
    // Without a system bus there is no location service, and a request should know it at once rather
    // than when its limit runs out.
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return nullptr;
    // Nor does a start tell a bus without GeoClue from a refusal: both fail, and a machine with no
    // location service would be told to allow access it cannot grant.
    const QString geoclue = QStringLiteral("org.freedesktop.GeoClue2");
    const QDBusConnectionInterface* names = bus.interface();
    if (!names ||
        (!names->isServiceRegistered(geoclue).value() && !names->activatableServiceNames().value().contains(geoclue)))
        return nullptr;
    return new GeoClueSource(bus, QStringLiteral("velmora"), parent);
}

LocationService::LocationService(LocationOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

// A caller still waiting is answered while the members its wait ends with are alive: a wake on the
// service's own destruction would come after they are gone.
LocationService::~LocationService() { answerWaiters(std::nullopt); }

bool LocationService::allowed() { return source() != nullptr && !denied_; }

bool LocationService::present() { return source() != nullptr; }

bool LocationService::streaming() { return intervalSec_ >= 1 && allowed(); }

QCoro::Task<std::optional<model::LatLon>> LocationService::position() {
    if (source() == nullptr) {
        co_return std::nullopt;
    }
    if (auto cached = freshCachedFix()) {
        co_return cached;
    }
    const auto waiter = std::make_shared<Waiter>();
    waiter->deadline = QDeadlineTimer(options_.fixLimitMs);
    waiters_.append(waiter);
    // However the wait ends (an answer, this caller's own limit, a cancel), it waits no more; once nobody
    // waits, a source that never answered is asked afresh by the next caller.
    const auto leave = qScopeGuard([this, waiter] {
        waiters_.removeOne(waiter);
        asking_ = asking_ && !waiters_.isEmpty();
    });
    // A refusal is not taken as lasting: each request asks the source again. The source may answer
    // while being asked, with an error or a fix.
    denied_ = false;
    if (!asking_) {
        waiter->asker = true;
        askSource(options_.fixLimitMs);
    }
    while (!waiter->done && !waiter->deadline.hasExpired()) {
        async::Wait wait;
        wait.wakeOn(this, &LocationService::waitersAnswered);
        wait.wakeAfter(int(waiter->deadline.remainingTime()));
        co_await wait;
    }
    co_return waiter->fix;
}

void LocationService::startStream(qint32 intervalSec) {
    intervalSec_ = intervalSec;
    lastSentMs_.reset();
    pacing_.cancel();
    if (intervalSec_ < 1 || !allowed()) {
        return;
    }
    updating_ = true;
    source_->setUpdateInterval(0);  // as often as the source has news; the interval is kept here
    source_->startUpdates();
}

void LocationService::stopStream() {
    intervalSec_ = 0;
    lastSentMs_.reset();
    pacing_.cancel();
    if (updating_) {
        updating_ = false;
        source_->stopUpdates();
    }
}

void LocationService::setSink(Sink sink) { sink_ = std::move(sink); }

QGeoPositionInfoSource* LocationService::source() {
    if (!sourceMade_) {
        sourceMade_ = true;
        source_ = options_.makeSource(this);
        if (source_ != nullptr) {
            connect(source_, &QGeoPositionInfoSource::positionUpdated, this, &LocationService::onFix);
            connect(source_, &QGeoPositionInfoSource::errorOccurred, this,
                    [this](QGeoPositionInfoSource::Error error) { onError(error); });
        }
    }
    return source_;
}

std::optional<model::LatLon> LocationService::freshCachedFix() const {
    if (!lastFixAtMs_) {
        return std::nullopt;
    }
    const qint64 ageMs = options_.monotonicMs() - *lastFixAtMs_;
    if (ageMs < 0 || ageMs >= kCachedFixMaxAgeMs) {
        return std::nullopt;
    }
    return latLon(lastFix_);
}

void LocationService::askSource(int timeoutMs) {
    asking_ = true;
    source_->requestUpdate(timeoutMs);
}

void LocationService::answerWaiters(std::optional<model::LatLon> fix) {
    asking_ = false;
    const auto answered = std::exchange(waiters_, {});
    for (const auto& waiter : answered) {
        waiter->done = true;
        waiter->fix = fix;
    }
    Q_EMIT waitersAnswered();
}

// The source's request ran out, which is the limit of the callers it was made for: a caller who came
// later keeps the rest of its own, so the source is asked again for that long.
void LocationService::onSourceTimeout() {
    asking_ = false;
    qint64 longestMs = 0;
    for (const auto& waiter : std::as_const(waiters_)) {
        waiter->done = waiter->asker;
        if (!waiter->done)
            longestMs = std::max(longestMs, waiter->deadline.remainingTime());
    }
    waiters_.removeIf([](const auto& waiter) { return waiter->done; });
    Q_EMIT waitersAnswered();
    if (waiters_.isEmpty() || longestMs <= 0)
        return;
    for (const auto& waiter : std::as_const(waiters_))
        waiter->asker = true;
    askSource(int(longestMs));
}

// A source may replay a position it kept from before, older than a fix this service already had: the
// device was there, it is not there now, and a stream that sent it would put the user back where he
// stood.
void LocationService::onFix(const QGeoPositionInfo& info) {
    if (!info.isValid() || (lastFix_.isValid() && info.timestamp() < lastFix_.timestamp())) {
        return;
    }
    const bool queued = latest_.has_value();
    latest_ = info;
    lastFix_ = info;
    lastFixAtMs_ = options_.monotonicMs();
    if (!queued) {
        QTimer::singleShot(0, this, &LocationService::takeLatestFix);
    }
}

void LocationService::takeLatestFix() {
    if (!latest_) {
        return;
    }
    answerWaiters(latLon(*std::exchange(latest_, std::nullopt)));
    offerToStream();
}

// A fix within the interval waits for its end, where the newest one goes out.
void LocationService::offerToStream() {
    if (intervalSec_ < 1) {
        return;
    }
    if (!lastSentMs_ || options_.monotonicMs() - *lastSentMs_ >= qint64(intervalSec_) * 1000) {
        sendNewestFix();
    }
}

void LocationService::sendNewestFix() {
    lastSentMs_ = options_.monotonicMs();
    if (sink_) {
        scope_.launch(
            [sink = sink_, point = latLon(lastFix_), interval = intervalSec_] { return sink(point, interval); });
    }
    if (!pacing_.isActive()) {
        pacing_ = scope_.launch([this] { return paceStream(); });
    }
}

// Also when no fix came within the interval: a device standing still gives none, and the service is told
// it is still there. Not once access is refused: the last fix says nothing of where the device is now.
QCoro::Task<> LocationService::paceStream() {
    while (lastSentMs_ && !denied_) {
        const qint64 leftMs = *lastSentMs_ + qint64(intervalSec_) * 1000 - options_.monotonicMs();
        if (leftMs <= 0) {
            sendNewestFix();
            continue;
        }
        QCoro::Task<> sleeping = options_.sleep(int(std::min<qint64>(leftMs, std::numeric_limits<int>::max())));
        co_await sleeping;
    }
}

void LocationService::onError(int error) {
    qCWarning(platformLog) << "the position source reports error" << error;
    if (error == QGeoPositionInfoSource::UpdateTimeoutError) {
        onSourceTimeout();
        return;
    }
    if (error == QGeoPositionInfoSource::AccessError || error == QGeoPositionInfoSource::ClosedError) {
        denied_ = true;
    }
    answerWaiters(std::nullopt);
}

}  // namespace velmora::platform
