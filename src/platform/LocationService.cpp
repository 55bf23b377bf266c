#include "platform/LocationService.h"

#include "async/Wait.h"
#include "platform/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGeoPositionInfoSource>
#include <QScopeGuard>
#include <QTimer>

namespace velmora::platform {
namespace {

constexpr qint64 kCachedFixMaxAgeMs = 120 * 1000;

model::LatLon latLon(const QGeoPositionInfo& info) {
    return model::LatLon{info.coordinate().latitude(), info.coordinate().longitude()};
}

}  // namespace

QGeoPositionInfoSource* geoclueSource(QObject* parent) {
    // Without a system bus Qt's plugin still hands back a source, which then says nothing until each
    // request's limit runs out: that is no location service, and a request should know it at once.
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return nullptr;
    // Nor does the plugin tell a bus without GeoClue from a refusal: both report an access error, and a
    // machine with no location service would be told to allow access it cannot grant.
    const QString geoclue = QStringLiteral("org.freedesktop.GeoClue2");
    const QDBusConnectionInterface* names = bus.interface();
    if (!names ||
        (!names->isServiceRegistered(geoclue).value() && !names->activatableServiceNames().value().contains(geoclue)))
        return nullptr;
    return QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"),
                                                {{QStringLiteral("desktopId"), QStringLiteral("velmora")}}, parent);
}

LocationService::LocationService(LocationOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

LocationService::~LocationService() = default;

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
        noteIdle();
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
    if (intervalSec_ < 1 || workingSource() == nullptr || !allowed()) {
        return;
    }
    source_->setUpdateInterval(0);  // as often as the source has news; the interval is kept here
    source_->startUpdates();
}

void LocationService::stopStream() {
    const bool streamed = intervalSec_ >= 1;
    intervalSec_ = 0;
    if (source_ != nullptr && streamed) {
        source_->stopUpdates();
        spent_ = true;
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

QGeoPositionInfoSource* LocationService::workingSource() {
    if (spent_) {
        spent_ = false;
        if (source_ != nullptr) {
            source_->disconnect(this);
            source_->deleteLater();  // it may be inside one of its own signals
        }
        source_ = nullptr;
        sourceMade_ = false;
    }
    return source();
}

void LocationService::noteIdle() {
    if (!asking_ && intervalSec_ < 1 && source_ != nullptr)
        spent_ = true;
}

std::optional<model::LatLon> LocationService::freshCachedFix() {
    QGeoPositionInfo last = source_->lastKnownPosition();
    if (lastFix_.isValid() && (!last.isValid() || lastFix_.timestamp() > last.timestamp()))
        last = lastFix_;
    if (!last.isValid() || !last.timestamp().isValid()) {
        return std::nullopt;
    }
    const qint64 ageMs = last.timestamp().msecsTo(options_.now());
    if (ageMs < 0 || ageMs >= kCachedFixMaxAgeMs) {
        return std::nullopt;
    }
    return latLon(last);
}

void LocationService::askSource(int timeoutMs) {
    if (workingSource() == nullptr) {
        answerWaiters(std::nullopt);
        return;
    }
    asking_ = true;
    source_->requestUpdate(timeoutMs);
}

void LocationService::answerWaiters(std::optional<model::LatLon> fix) {
    asking_ = false;
    noteIdle();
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
    noteIdle();
    Q_EMIT waitersAnswered();
    if (waiters_.isEmpty() || longestMs <= 0)
        return;
    for (const auto& waiter : std::as_const(waiters_))
        waiter->asker = true;
    askSource(int(longestMs));
}

// Qt's geoclue2 plugin replays the position it kept on disk when a new source starts, which may be
// older than a fix this service already had from the source before it: the device was there, it is not
// there now, and a stream that sent it would put the user back where he stood.
void LocationService::onFix(const QGeoPositionInfo& info) {
    if (!info.isValid() || (lastFix_.isValid() && info.timestamp() < lastFix_.timestamp())) {
        return;
    }
    const bool queued = latest_.has_value();
    latest_ = info;
    lastFix_ = info;
    if (!queued) {
        QTimer::singleShot(0, this, &LocationService::takeLatestFix);
    }
}

void LocationService::takeLatestFix() {
    if (!latest_) {
        return;
    }
    const model::LatLon point = latLon(*std::exchange(latest_, std::nullopt));
    answerWaiters(point);
    stream(point);
}

void LocationService::stream(model::LatLon point) {
    if (intervalSec_ < 1) {
        return;
    }
    const qint64 now = options_.monotonicMs();
    if (lastSentMs_ && now - *lastSentMs_ < qint64(intervalSec_) * 1000) {
        return;
    }
    lastSentMs_ = now;
    if (sink_) {
        scope_.launch([sink = sink_, point, interval = intervalSec_] { return sink(point, interval); });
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
