#include "app/InstanceChannel.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QFileInfo>
#include <QLocalSocket>

namespace velmora::app {

namespace {

// One URL a line; a line longer than this is not a link we could handle.
constexpr qint64 kMaxLine = 64 * 1024;
// The line that carries the activation token: no link the app handles starts so.
constexpr QByteArrayView kTokenLine = "activation-token ";
const char* const kTokenProperty = "activationToken";

}  // namespace

InstanceChannel::InstanceChannel(QString name, QObject* parent)
    : InstanceChannel(std::move(name), &InstanceChannel::kernelPeerUser, parent) {}

InstanceChannel::InstanceChannel(QString name, PeerUser peerUser, QObject* parent)
    : QObject(parent), name_(std::move(name)), peerUser_(std::move(peerUser)) {}

QString InstanceChannel::defaultName() {
    // The session's runtime folder is the user's own and belongs to one login, so two sessions of the
    // same user (or two scripted runs side by side) each keep their own running instance.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/velmora.sock");
    return QStringLiteral("velmora-%1").arg(::getuid());
}

std::optional<uid_t> InstanceChannel::kernelPeerUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    const int descriptor = int(socket.socketDescriptor());
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return std::nullopt;
    return peer.uid;
}

QString InstanceChannel::activationTokenOfThisStart() {
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}

bool InstanceChannel::isOwnUser(const QLocalSocket& socket) const { return peerUser_(socket) == ::getuid(); }

bool InstanceChannel::handOver(const QStringList& urls, const QString& activationToken, int timeoutMs) {
    switch (sendToRunning(urls, activationToken, timeoutMs)) {
        case Sent::Delivered:
            return true;
        case Sent::NobodyListens:
            listen();
            return false;
        case Sent::Refused:
            return false;
    }
    return false;
}

InstanceChannel::Sent InstanceChannel::sendToRunning(const QStringList& urls, const QString& activationToken,
                                                     int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return Sent::NobodyListens;
    if (!isOwnUser(socket)) {
        socket.abort();
        return Sent::Refused;
    }
    if (!activationToken.isEmpty() && !activationToken.contains(u'\n'))
        socket.write(kTokenLine.toByteArray() + activationToken.toUtf8() + '\n');
    for (const QString& url : urls)
        socket.write(url.toUtf8().replace('\n', "%0A") + '\n');
    socket.flush();
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return Sent::Delivered;
}

void InstanceChannel::listen() {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name_)) {
        // A stale socket file from a crashed instance: nobody answered on it above.
        QLocalServer::removeServer(name_);
        server_.listen(name_);
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            accept(socket);
    });
}

void InstanceChannel::accept(QLocalSocket* socket) {
    if (!isOwnUser(*socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readClient(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
        readClient(socket);
        socket->deleteLater();
        Q_EMIT activationRequested(socket->property(kTokenProperty).toString());
    });
    readClient(socket);
}

void InstanceChannel::readClient(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(kMaxLine).trimmed();
        if (line.startsWith(kTokenLine))
            socket->setProperty(kTokenProperty, QString::fromUtf8(line.sliced(kTokenLine.size())));
        else if (!line.isEmpty())
            Q_EMIT urlReceived(QString::fromUtf8(line));
    }
    if (socket->bytesAvailable() > kMaxLine)
        socket->abort();
}

}  // namespace velmora::app
