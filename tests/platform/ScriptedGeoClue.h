#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <memory>

namespace velmora::test {

// The desktop's location service (GeoClue2) on the bus this process takes for its system bus, as far
// as a client uses it: the manager hands out one client, the client starts and stops and holds a
// location, and a move announces the new location to a started client.
//
// Like the real daemon it answers a client's Start and Stop in the order they came, each after
// `answerDelayMs`: a stop is still on its way when the next call leaves. It runs on a thread of its
// own, so that a client that reads properties with calls that block its thread is answered too.
class ScriptedGeoClue {
public:
    explicit ScriptedGeoClue(const QString& busAddress, int answerDelayMs = 100);
    ~ScriptedGeoClue();
    ScriptedGeoClue(const ScriptedGeoClue&) = delete;
    ScriptedGeoClue& operator=(const ScriptedGeoClue&) = delete;

    // False when the bus is missing or another service holds the name.
    bool registered() const;
    // The client's calls answered so far ("Start", "Stop"), in order.
    QStringList answered() const;
    // The client's calls as they came, answered or not: "Start", "Stop", and "Location" for a read of
    // its location.
    QStringList received() const;
    bool active() const;
    // How many times the manager was asked for a client.
    int clientsAsked() const;
    // Whether a client's start is refused, as when the user denies access at the desktop's prompt.
    void refuseStarts(bool refuse);
    // Where the device is from now on, as it fixed it `at`; a started client is told at once. A device
    // standing still reports its last fix, stamped long ago.
    void moveTo(double lat, double lon, const QDateTime& at = QDateTime::currentDateTimeUtc());

    // A daemon that breaks its interface: a location's property given as this value, whatever its type
    // or range; the manager's client handed out as this value in place of an object path; starts taken
    // and never answered.
    void overrideLocationProperty(const QString& name, const QVariant& value);
    void handOutClientAs(const QVariant& path);
    void leaveStartsUnanswered(bool unanswered);

private:
    class Service;

    QThread thread_;
    std::unique_ptr<Service> service_;
    bool started_ = false;
};

}  // namespace velmora::test
