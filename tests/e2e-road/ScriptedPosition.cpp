/*
 * Feeds the client the positions a test sets, and a clock that runs faster than the real one. All
 * sources read the one current_ point, so moveTo() changes it for all of them and then tells those
 * that are streaming. The clock and sleep() use the same kPace, so measured intervals and pauses
 * agree.
 */
#include "e2e-road/ScriptedPosition.h"

#include <QTimer>

#include "platform/LocationService.h"

namespace velmora::test {
namespace {

constexpr qint64 kPace = 10;

class ScriptedSource final : public QGeoPositionInfoSource {
public:
    ScriptedSource(const QGeoPositionInfo* current, QObject* parent)
        : QGeoPositionInfoSource(parent), current_(current) {}

    void moved() {
        if (updating_)
            Q_EMIT positionUpdated(*current_);
    }

    QGeoPositionInfo lastKnownPosition(bool) const override { return *current_; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }

    void startUpdates() override {
        updating_ = true;
        answerSoon();
    }
    void stopUpdates() override { updating_ = false; }
    // No point yet is a device that has no fix: the client's own limit ends the wait.
    void requestUpdate(int) override { answerSoon(); }

private:
    void answerSoon() {
        // Answers from the event loop, after the caller has returned, with the point as it is by
        // then; a source deleted meanwhile answers nothing.
        QTimer::singleShot(0, this, [this] {
            if (current_->isValid())
                Q_EMIT positionUpdated(*current_);
        });
    }

    // Points into the ScriptedPosition, which therefore has to outlive its sources.
    const QGeoPositionInfo* current_;
    bool updating_ = false;
};

}  // namespace

void ScriptedPosition::moveTo(double lat, double lon, qint64 afterSec) {
    travelledMs_ += afterSec * 1000;
    current_ = QGeoPositionInfo(QGeoCoordinate(lat, lon), QDateTime::currentDateTimeUtc());
    for (const QPointer<QGeoPositionInfoSource>& source : sources_) {
        // The client may have deleted a source, which leaves its QPointer null. The cast holds
        // because makeSource() adds nothing but ScriptedSource.
        if (source)
            static_cast<ScriptedSource*>(source.data())->moved();
    }
}

qint64 ScriptedPosition::monotonicMs() const { return platform::steadyClockMs() * kPace + travelledMs_; }

async::Sleep ScriptedPosition::sleep() {
    // Rounds up, so a pause is not cut short: 25 ms become (25 + 9) / 10 = 3 real ones.
    return [](int ms) { return async::TaskScope::delay(int((ms + kPace - 1) / kPace)); };
}

QGeoPositionInfoSource* ScriptedPosition::makeSource(QObject* parent) {
    auto* source = new ScriptedSource(&current_, parent);
    sources_.append(source);
    return source;
}

}  // namespace velmora::test
