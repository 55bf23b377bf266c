#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace velmora::app {

// Makes the first process of the user the one that handles links: a later start hands its URLs
// to it over a local socket that only the same user can reach, and then exits.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    explicit InstanceChannel(QString name, QObject* parent = nullptr);

    // True when a running instance took `urls`; this process should then exit. Otherwise this
    // process becomes the running instance and starts listening.
    bool handOver(const QStringList& urls, int timeoutMs = 1000);

    // In the session's runtime folder when there is one.
    static QString defaultName();

Q_SIGNALS:
    void urlReceived(const QString& url);

private:
    bool sendToRunning(const QStringList& urls, int timeoutMs);
    void listen();
    void readClient(class QLocalSocket* socket);

    QString name_;
    QLocalServer server_;
};

}  // namespace velmora::app
