/*
 * Starts a dbus-daemon child process and keeps the address it prints first; connections and child
 * environments are built from that address, which stays empty if none was printed.
 */
#include "support/PrivateBus.h"

#include <QDeadlineTimer>

#include "support/EventLoop.h"

namespace velmora::test {

PrivateBus::PrivateBus() {
    daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=" VELMORA_PRIVATE_BUS_CONFIG),
                                                  QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    const QDeadlineTimer deadline(kPatienceMs);
    // Waits in short slices, so a daemon that exits at once ends the loop without using up the
    // whole deadline.
    while (!daemon_.canReadLine() && !deadline.hasExpired() && daemon_.state() != QProcess::NotRunning)
        daemon_.waitForReadyRead(200);
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() { end(); }

void PrivateBus::end() {
    daemon_.kill();
    daemon_.waitForFinished(5000);
}

QDBusConnection PrivateBus::connect(const QString& name) const { return QDBusConnection::connectToBus(address_, name); }

QProcessEnvironment PrivateBus::environmentFor(QProcessEnvironment environment) const {
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    return environment;
}

}  // namespace velmora::test
