#include "platform/LocationService.h"

#include "async/Wait.h"

#include <QElapsedTimer>
#include <QGeoPositionInfoSource>
#include <QTimer>

namespace velmora::platform {
namespace {

constexpr qint64 kCachedFixMaxAgeMs = 120 * 1000;

model::LatLon latLon(const QGeoPositionInfo& info) {
    return model::LatLon{info.coordinate().latitude(), info.coordinate().longitude()};
}

}  // namespace

QGeoPositionInfoSource* geoclueSource(QObject* parent) {
    return QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"),
                                                {{QStringLiteral("desktopId"), QStringLiteral("velmora")}}, parent);
}

qint64 steadyClockMs() {
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

LocationService::LocationService(LocationOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {}

LocationService::~LocationService() = default;

bool LocationService::allowed() { return source() != nullptr && !denied_; }

QCoro::Task<std::optional<model::LatLon>> LocationService::position() {
    if (!allowed()) {
        co_return std::nullopt;
    }
    if (auto cached = freshCachedFix()) {
        co_return cached;
    }
    const std::shared_ptr<Round> round = joinRound();
    async::Wait wait;
    wait.wakeOn(this, &LocationService::roundEnded);
    wait.wakeAfter(options_.fixLimitMs);
    co_await wait;
    if (!round->done && round == round_) {
        endRound(std::nullopt);  // the source never answered: the next caller asks afresh
    }
    co_return round->fix;
}

void LocationService::startStream(qint32 intervalSec) {
    intervalSec_ = intervalSec;
    lastSentMs_.reset();
    if (intervalSec_ < 1 || !allowed()) {
        return;
    }
    source_->setUpdateInterval(0);  // as often as the source has news; the interval is kept here
    source_->startUpdates();
}

void LocationService::stopStream() {
    intervalSec_ = 0;
    if (source_ != nullptr) {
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

std::optional<model::LatLon> LocationService::freshCachedFix() {
    const QGeoPositionInfo last = source_->lastKnownPosition();
    if (!last.isValid() || !last.timestamp().isValid()) {
        return std::nullopt;
    }
    const qint64 ageMs = last.timestamp().msecsTo(options_.now());
    if (ageMs < 0 || ageMs >= kCachedFixMaxAgeMs) {
        return std::nullopt;
    }
    return latLon(last);
}

std::shared_ptr<LocationService::Round> LocationService::joinRound() {
    if (!round_) {
        round_ = std::make_shared<Round>();
        source_->requestUpdate(options_.fixLimitMs);
    }
    return round_;
}

void LocationService::endRound(std::optional<model::LatLon> fix) {
    if (!round_) {
        return;
    }
    const std::shared_ptr<Round> round = std::exchange(round_, nullptr);
    round->done = true;
    round->fix = fix;
    Q_EMIT roundEnded();
}

void LocationService::onFix(const QGeoPositionInfo& info) {
    if (!info.isValid()) {
        return;
    }
    const bool queued = latest_.has_value();
    latest_ = info;
    if (!queued) {
        QTimer::singleShot(0, this, &LocationService::takeLatestFix);
    }
}

void LocationService::takeLatestFix() {
    if (!latest_) {
        return;
    }
    const model::LatLon point = latLon(*std::exchange(latest_, std::nullopt));
    endRound(point);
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
    if (error == QGeoPositionInfoSource::AccessError || error == QGeoPositionInfoSource::ClosedError) {
        denied_ = true;
    }
    endRound(std::nullopt);
}

}  // namespace velmora::platform
