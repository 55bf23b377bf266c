/*
 * Turns position requests into asynchronous bus calls and their answers into position signals. The
 * public slots change what is wanted, held in updating_ and the running request_ timer; settle()
 * compares that with client_, active_ and changing_ and sends at most one step: get a client,
 * start it or stop it. The answer to a step updates that state and calls settle() again, unless
 * the client was refused. Fixes come from LocationUpdated or from a read of the current location,
 * and both paths end in readLocation(), which stores and emits them.
 */
#include "platform/GeoClueSource.h"

#include "platform/Log.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDateTime>
#include <QGeoCoordinate>

#include <functional>
#include <limits>
#include <optional>

namespace velmora::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.GeoClue2");
const QString kManagerPath = QStringLiteral("/org/freedesktop/GeoClue2/Manager");
const QString kManager = QStringLiteral("org.freedesktop.GeoClue2.Manager");
const QString kClient = QStringLiteral("org.freedesktop.GeoClue2.Client");
const QString kLocation = QStringLiteral("org.freedesktop.GeoClue2.Location");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr uint kExactAccuracy = 8;         // GCLUE_ACCURACY_LEVEL_EXACT
constexpr int kDefaultRequestMs = 120000;  // a cold start of a receiver

QDBusMessage propertyCall(const QString& path, const QString& method) {
    return QDBusMessage::createMethodCall(kService, path, kProperties, method);
}

// GeoClue's "(tt)": seconds and microseconds since the epoch; none for anything else.
QDateTime stampOf(const QVariant& value) {
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return {};
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != u"(tt)")
        return {};
    quint64 seconds = 0;
    quint64 microseconds = 0;
    argument.beginStructure();
    argument >> seconds >> microseconds;
    argument.endStructure();
    // A zero stamp counts as missing, and positionOf() then uses the current time.
    if (seconds == 0 && microseconds == 0)
        return {};
    // 5 seconds and 250000 microseconds give 5250 ms; the rest below a millisecond is dropped.
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000 + microseconds / 1000), Qt::UTC);
}

// GeoClue's numbers are "d": a boolean or a text that Qt would read as a number is no position.
std::optional<double> numberOf(const QVariantMap& properties, const QString& name) {
    const QVariant value = properties.value(name);
    if (value.userType() != QMetaType::Double)
        return std::nullopt;
    return value.toDouble();
}

QGeoPositionInfo positionOf(const QVariantMap& properties) {
    const std::optional<double> latitude = numberOf(properties, QStringLiteral("Latitude"));
    const std::optional<double> longitude = numberOf(properties, QStringLiteral("Longitude"));
    if (!latitude || !longitude)
        return {};
    QGeoCoordinate coordinate(*latitude, *longitude);
    // Rejects latitudes beyond 90 degrees, longitudes beyond 180 and NaN.
    if (!coordinate.isValid())
        return {};
    const std::optional<double> altitude = numberOf(properties, QStringLiteral("Altitude"));
    // The lowest double stands for an unknown altitude; the coordinate then stays two-dimensional.
    if (altitude && *altitude > std::numeric_limits<double>::lowest())
        coordinate.setAltitude(*altitude);
    QDateTime stamp = stampOf(properties.value(QStringLiteral("Timestamp")));
    QGeoPositionInfo info(coordinate, stamp.isValid() ? stamp : QDateTime::currentDateTimeUtc());
    const std::optional<double> accuracy = numberOf(properties, QStringLiteral("Accuracy"));
    if (accuracy && *accuracy >= 0)
        info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, *accuracy);
    return info;
}

}  // namespace

GeoClueSource::GeoClueSource(QDBusConnection bus, QString desktopId, QObject* parent)
    : QGeoPositionInfoSource(parent), bus_(std::move(bus)), desktopId_(std::move(desktopId)) {
    request_.setSingleShot(true);
    connect(&request_, &QTimer::timeout, this, &GeoClueSource::onRequestTimeout);
}

// GeoClue would keep a started client running until this process leaves the bus.
GeoClueSource::~GeoClueSource() {
    // A start may still be unanswered, so changing_ counts as well as active_. The message is sent
    // without waiting, as nobody will be left to take an answer.
    if (!client_.isEmpty() && (active_ || changing_))
        bus_.send(clientCall(QStringLiteral("Stop")));
}

QGeoPositionInfo GeoClueSource::lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const {
    // A stored fix does not record how it was obtained, so a satellite-only question gets an
    // invalid position.
    return fromSatellitePositioningMethodsOnly ? QGeoPositionInfo() : last_;
}

void GeoClueSource::startUpdates() {
    error_ = NoError;
    updating_ = true;
    // Does something only when the client already runs; otherwise the answer to the start does the
    // reading.
    readCurrentLocation();
    settle();
}

void GeoClueSource::stopUpdates() {
    updating_ = false;
    // The client keeps running if a one-off request is still waiting.
    settle();
}

void GeoClueSource::requestUpdate(int timeout) {
    // A second request joins the waiting one and keeps its deadline; its own timeout is ignored.
    if (request_.isActive())
        return;
    error_ = NoError;
    // The timer must run before settle(), because wanted() reads the pending request from it.
    request_.start(timeout > 0 ? timeout : kDefaultRequestMs);
    readCurrentLocation();
    settle();
}

void GeoClueSource::onRequestTimeout() {
    error_ = UpdateTimeoutError;
    Q_EMIT errorOccurred(error_);
    // The single-shot timer is already inactive here, so the client is stopped unless updates
    // still need it.
    settle();
}

void GeoClueSource::settle() {
    // The answer to the call on its way runs settle() again, so a wish changed meanwhile is picked
    // up then.
    if (changing_)
        return;
    if (wanted() && client_.isEmpty())
        askForClient();
    else if (wanted() && !active_)
        sendStart();
    else if (!wanted() && active_)
        sendStop();
}

void GeoClueSource::askForClient() {
    changing_ = true;
    call(QDBusMessage::createMethodCall(kService, kManagerPath, kManager, QStringLiteral("GetClient")),
         [this](const QDBusMessage& answer) {
             changing_ = false;
             const QVariant path = answer.arguments().value(0);
             if (answer.type() != QDBusMessage::ReplyMessage || path.userType() != qMetaTypeId<QDBusObjectPath>()) {
                 refuse(answer.errorMessage());
                 return;
             }
             takeClient(path.value<QDBusObjectPath>().path());
             // If the wish was dropped while waiting, nothing is sent and the client is kept for
             // the next one.
             settle();
         });
}

// The settings go out before the start, and GeoClue takes a client's calls in the order they came.
void GeoClueSource::takeClient(const QString& path) {
    // Set first, since the subscription and the settings below are addressed by this path.
    client_ = path;
    // Subscribed before the start, so that the first fix is not missed.
    bus_.connect(kService, client_, kClient, QStringLiteral("LocationUpdated"), this,
                 SLOT(onLocationUpdated(QDBusObjectPath, QDBusObjectPath)));
    const auto set = [this](const QString& name, const QVariant& value) {
        QDBusMessage message = propertyCall(client_, QStringLiteral("Set"));
        // Properties.Set takes its value as a D-Bus variant, hence the wrapper.
        message << kClient << name << QVariant::fromValue(QDBusVariant(value));
        bus_.send(message);
    };
    set(QStringLiteral("DesktopId"), desktopId_);
    set(QStringLiteral("RequestedAccuracyLevel"), kExactAccuracy);
}

void GeoClueSource::sendStart() {
    changing_ = true;
    call(clientCall(QStringLiteral("Start")), [this](const QDBusMessage& answer) {
        changing_ = false;
        if (answer.type() != QDBusMessage::ReplyMessage) {
            refuse(answer.errorMessage());
            return;
        }
        active_ = true;
        // When the wish ended during the start, the read is skipped and settle() sends the stop.
        if (wanted())
            readCurrentLocation();
        settle();
    });
}

void GeoClueSource::sendStop() {
    changing_ = true;
    call(clientCall(QStringLiteral("Stop")), [this](const QDBusMessage& answer) {
        changing_ = false;
        active_ = false;
        if (answer.type() != QDBusMessage::ReplyMessage) {
            qCWarning(platformLog) << "GeoClue did not stop its client:" << answer.errorMessage();
            // After a failed stop the client's real state is unknown, so it is dropped rather than
            // started again.
            forgetClient();  // asked for again when next wanted
        }
        settle();
    });
}

// The start's answer reads it, also after a stop on its way: GeoClue answers a read sent now after that
// stop, a second fix of the same place that would come in after the start's and could go out in place of
// a move announced meanwhile.
void GeoClueSource::readCurrentLocation() {
    if (!active_ || changing_)
        return;
    QDBusMessage message = propertyCall(client_, QStringLiteral("Get"));
    message << kClient << QStringLiteral("Location");
    call(message, [this](const QDBusMessage& answer) {
        // The path sits inside a variant. A failed call falls through these conversions to an
        // empty path and ends below.
        const auto location = answer.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>();
        if (location.path().isEmpty() || location.path() == u"/")
            return;  // no fix yet: LocationUpdated brings the first
        readLocation(location.path());
    });
}

void GeoClueSource::onLocationUpdated(const QDBusObjectPath&, const QDBusObjectPath& now) { readLocation(now.path()); }

void GeoClueSource::readLocation(const QString& path) {
    // One GetAll brings latitude, longitude and the rest together, so a fix is never mixed from
    // two answers.
    QDBusMessage message = propertyCall(path, QStringLiteral("GetAll"));
    message << kLocation;
    call(message, [this](const QDBusMessage& answer) {
        const QGeoPositionInfo info = positionOf(qdbus_cast<QVariantMap>(answer.arguments().value(0)));
        if (!info.isValid()) {
            qCWarning(platformLog) << "GeoClue gave no location:" << answer.errorMessage();
            // The request timer is left running: a later fix can still answer it, or it times out.
            return;
        }
        last_ = info;
        // Stopped before the signal, so that a receiver asking for another fix from its handler
        // starts a new request instead of joining the finished one.
        request_.stop();
        Q_EMIT positionUpdated(info);
        settle();
    });
}

// Drops the client and both wishes before the error goes out, so a handler may start afresh from a
// clean state. settle() is not called, which keeps a refusal from turning into an endless retry.
void GeoClueSource::refuse(const QString& why) {
    qCWarning(platformLog) << "GeoClue refused the client:" << why;
    forgetClient();
    updating_ = false;
    request_.stop();
    error_ = AccessError;
    Q_EMIT errorOccurred(error_);
}

void GeoClueSource::forgetClient() {
    // Must come before the clear, as the match is removed by the client's path. The callers have
    // already reset changing_.
    if (!client_.isEmpty())
        bus_.disconnect(kService, client_, kClient, QStringLiteral("LocationUpdated"), this,
                        SLOT(onLocationUpdated(QDBusObjectPath, QDBusObjectPath)));
    client_.clear();
    active_ = false;
}

// Each answer comes to this object, and its watcher goes with it: an answer after it is gone reaches
// nothing.
void GeoClueSource::call(const QDBusMessage& message, const std::function<void(const QDBusMessage& answer)>& onAnswer) {
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [onAnswer](QDBusPendingCallWatcher* finished) {
        // Deferred, because the watcher is still emitting this signal.
        finished->deleteLater();
        onAnswer(finished->reply());
    });
}

QDBusMessage GeoClueSource::clientCall(const QString& method) const {
    return QDBusMessage::createMethodCall(kService, client_, kClient, method);
}

}  // namespace velmora::platform
