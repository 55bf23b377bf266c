#pragma once

#include <QDBusConnection>
#include <QGeoPositionInfoSource>
#include <QTimer>

#include <functional>

class QDBusObjectPath;
class QDBusPendingCall;

namespace velmora::platform {

// The desktop's location service (GeoClue2) as a position source, spoken to over the bus with calls of
// its own. It holds one GeoClue client for as long as it lives: the client runs while a one-off fix or
// updates are wanted and is stopped once neither is, with one start or stop on its way at a time, the
// next one sent when its answer is in. Qt 6.4's geoclue2 plugin drops its client when a stop is
// answered and reads the dropped one when a start sent meanwhile is answered; here every answer comes
// to this object, whose pending calls end with it. Nothing blocks the thread: a location is read with
// one asynchronous call.
//
// A start GeoClue refuses (access denied, the daemon gone) reports an access error and ends what was
// wanted; the next request or start asks for a client again.
class GeoClueSource final : public QGeoPositionInfoSource {
    Q_OBJECT

public:
    // `desktopId` names the application to GeoClue, which grants access by it.
    GeoClueSource(QDBusConnection bus, QString desktopId, QObject* parent = nullptr);
    ~GeoClueSource() override;

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return error_; }

public Q_SLOTS:
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

private Q_SLOTS:
    void onLocationUpdated(const QDBusObjectPath& before, const QDBusObjectPath& now);

private:
    bool wanted() const { return updating_ || request_.isActive(); }
    // Sends the next call that brings the client to what is wanted, unless one is on its way.
    void settle();
    void askForClient();
    void takeClient(const QString& path);
    void sendStart();
    void sendStop();
    // The client's current location, for a fix wanted while it already runs.
    void readCurrentLocation();
    void readLocation(const QString& path);
    void refuse(const QString& why);
    void forgetClient();
    void onRequestTimeout();
    void call(const QDBusMessage& message, const std::function<void(const QDBusMessage& answer)>& onAnswer);
    QDBusMessage clientCall(const QString& method) const;

    QDBusConnection bus_;
    QString desktopId_;
    QString client_;         // its object path; empty until the manager hands one out
    bool changing_ = false;  // a call for a client, a start or a stop is on its way
    bool active_ = false;    // as GeoClue last answered
    bool updating_ = false;
    QTimer request_;  // the limit of a one-off request; running while it waits
    QGeoPositionInfo last_;
    Error error_ = NoError;
};

}  // namespace velmora::platform
