/*
 * Plays the desktop's side of the notification protocol: a client's calls arrive over the bus as
 * the public slots, and the test's `tap` and `close` go back as signals. `Notify` hands out the
 * ids that those two take.
 */
#include "support/FakeNotificationServer.h"

namespace velmora::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

}  // namespace

// A connection of its own, so the client under test talks to it over the bus like to any other server.
FakeNotificationServer::FakeNotificationServer()
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notification-server"))) {
    // Each step runs only if the one before succeeded. The name comes last, so whoever sees it on
    // the bus finds the object already there.
    registered_ =
        bus_.isConnected() &&
        bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
        bus_.registerService(kService);
}

// Dropping the named connection lets a later server in the same process connect afresh under that
// name.
FakeNotificationServer::~FakeNotificationServer() {
    bus_.unregisterService(kService);
    bus_.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-notification-server"));
}

void FakeNotificationServer::tap(uint id, const QString& action, const QString& activationToken) {
    if (!activationToken.isEmpty())
        Q_EMIT ActivationToken(id, activationToken);
    Q_EMIT ActionInvoked(id, action);
}

void FakeNotificationServer::close(uint id) { Q_EMIT NotificationClosed(id, 2); }

uint FakeNotificationServer::Notify(const QString&, uint replacesId, const QString&, const QString& summary,
                                    const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
    // Ids start at 1, as 0 means nothing is replaced. A replacement keeps its id but adds an
    // entry: calls replacing 0, 1 and 0 return 1, 1 and 2 and leave three entries.
    const uint id = replacesId != 0 ? replacesId : ++lastId_;
    shown_.append(Shown{id, replacesId, summary, body, actions, hints});
    return id;
}

QStringList FakeNotificationServer::GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

// Emits the same signal as a close by the test, so only `closedByClient_` tells them apart.
void FakeNotificationServer::CloseNotification(uint id) {
    closedByClient_ << id;
    close(id);
}

// Qt D-Bus sends the returned name and the three reference arguments as four output values.
QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
    vendor = QStringLiteral("velmora-tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake");
}

}  // namespace velmora::test
