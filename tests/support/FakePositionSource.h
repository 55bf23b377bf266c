#pragma once

#include <QGeoPositionInfoSource>

#include <optional>

namespace velmora::test {

// A position source a test drives by hand: it remembers what was asked of it, and sends the fixes and
// errors the test gives it.
class FakePositionSource final : public QGeoPositionInfoSource {
    Q_OBJECT

public:
    explicit FakePositionSource(QObject* parent = nullptr);

    QGeoPositionInfo lastKnown;  // what lastKnownPosition answers
    int updateRequests = 0;
    bool updating = false;
    std::optional<Error> errorWhenAsked;  // reported from inside requestUpdate, as some plugins do

    // A fix at `lat`, `lon` stamped `at`; it becomes the last known one.
    void sendFix(double lat, double lon, const QDateTime& at = QDateTime::currentDateTimeUtc());
    void sendError(Error error);

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return error_; }

public Q_SLOTS:
    void startUpdates() override { updating = true; }
    void stopUpdates() override { updating = false; }
    void requestUpdate(int timeout = 0) override;

private:
    Error error_ = NoError;
};

}  // namespace velmora::test
