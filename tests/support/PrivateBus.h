#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace velmora::test {

// A session bus of the test's own, started from private-session-bus.conf, which names no service
// directories: nothing on it is started on demand, so only the services the test starts there
// answer, never a server of the machine (a portal, a keyring, a notification daemon).
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool running() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }
    // A new connection of its own to the bus, named `name` within this process.
    QDBusConnection connect(const QString& name) const;
    // Ends the bus now, as a desktop session ends: its services notice and quit.
    void end();
    // `environment` for a process of the test's that is to use this bus as its session bus.
    QProcessEnvironment environmentFor(QProcessEnvironment environment) const;

private:
    QProcess daemon_;
    QString address_;
};

}  // namespace velmora::test
