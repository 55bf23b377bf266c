/*
 * Stores each fix or error before signalling it, so a slot that reads the source back finds the
 * new value.
 */
#include "support/FakePositionSource.h"

namespace velmora::test {

FakePositionSource::FakePositionSource(QObject* parent) : QGeoPositionInfoSource(parent) {}

void FakePositionSource::sendFix(double lat, double lon, const QDateTime& at) {
    lastKnown = QGeoPositionInfo(QGeoCoordinate(lat, lon), at);
    Q_EMIT positionUpdated(lastKnown);
}

// The error stays readable after later fixes.
void FakePositionSource::sendError(Error error) {
    error_ = error;
    Q_EMIT errorOccurred(error);
}

QGeoPositionInfo FakePositionSource::lastKnownPosition(bool) const { return lastKnown; }

void FakePositionSource::requestUpdate(int) {
    ++updateRequests;
    // Emitted before the request returns; otherwise nothing comes until the test sends it.
    if (errorWhenAsked)
        sendError(*errorWhenAsked);
}

}  // namespace velmora::test
