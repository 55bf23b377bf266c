#include "app/InstanceChannel.h"

#include "app/Log.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QFileInfo>
#include <QLocalSocket>

#include <algorithm>
#include <utility>

namespace velmora::app {

namespace {

// One URL a line; a line longer than this is not a link we could handle, and is dropped whole.
constexpr qint64 kMaxLine = 64 * 1024;
// The line that carries the activation token: no link the app handles starts so.
constexpr QByteArrayView kTokenLine = "activation-token ";
// A blank line ends a start's links; the running instance answers it with this line once it has
// read them all.
constexpr QByteArrayView kTaken = "taken";

}  // namespace

InstanceChannel::InstanceChannel(QString name, QObject* parent)
    : InstanceChannel(std::move(name), &InstanceChannel::kernelPeerUser, parent) {}

InstanceChannel::InstanceChannel(QString name, PeerUser peerUser, QObject* parent)
    : InstanceChannel(std::move(name), std::move(peerUser), Limits{}, parent) {}

InstanceChannel::InstanceChannel(QString name, PeerUser peerUser, Limits limits, QObject* parent)
    : QObject(parent), name_(std::move(name)), peerUser_(std::move(peerUser)), limits_(limits) {
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection())
            accept(socket);
        keepListening();
    });
    connect(&watch_, &QTimer::timeout, this, &InstanceChannel::keepListening);
    window_.setSingleShot(true);
    connect(&window_, &QTimer::timeout, this, &InstanceChannel::endWindow);
}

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

InstanceChannel::Start InstanceChannel::handOver(const QStringList& urls, const QString& activationToken, int timeoutMs,
                                                 int answerMs) {
    switch (sendToRunning(urls, activationToken, timeoutMs, answerMs)) {
        case Sent::Delivered:
            return Start::HandedOver;
        case Sent::NobodyListens:
            listen();
            return Start::Runs;
        case Sent::Refused:
            return Start::Runs;
        case Sent::NotTaken:
            return Start::NotTaken;
    }
    return Start::Runs;
}

InstanceChannel::Sent InstanceChannel::sendToRunning(const QStringList& urls, const QString& activationToken,
                                                     int timeoutMs, int answerMs) {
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
    for (const QString& url : urls) {
        if (const QByteArray line = url.toUtf8().replace('\n', "%0A").trimmed(); !line.isEmpty())
            socket.write(line + '\n');
    }
    socket.write("\n");
    socket.flush();
    // A running instance that refused the connection (too many at once) or never read the links closes
    // it or stays silent; the links were then not taken.
    while (!socket.canReadLine() && socket.waitForReadyRead(answerMs)) {}
    const bool taken = socket.canReadLine() && socket.readLine().trimmed() == kTaken;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return taken ? Sent::Delivered : Sent::NotTaken;
}

void InstanceChannel::listen() {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name_)) {
        // A stale socket file from a crashed instance: nobody answered on it above.
        QLocalServer::removeServer(name_);
        server_.listen(name_);
    }
    watch_.start(limits_.watchMs);
}

// Qt closes the server, and removes its socket file, when it cannot accept a connection (out of file
// descriptors, say); the file may also be removed under it. Later starts would then become running
// instances of their own, so the channel listens again.
void InstanceChannel::keepListening() {
    if (server_.isListening() && QFileInfo::exists(server_.fullServerName()))
        return;
    server_.close();
    listen();
}

void InstanceChannel::accept(QLocalSocket* socket) {
    if (std::ssize(connections_) >= limits_.maxConnections || !isOwnUser(*socket)) {
        qCWarning(appLog) << "a later start's connection is refused: too many at once, or another user's";
        socket->abort();
        socket->deleteLater();
        return;
    }
    Connection& connection = *connections_.emplace(socket, std::make_unique<Connection>()).first->second;
    connect(socket, &QObject::destroyed, this, [this, socket] {
        const auto ended = connections_.extract(socket);
        if (const std::optional<QString> last = ended.mapped()->lastOverLimit)
            pass(*last);
    });
    connection.life.setRemainingTime(limits_.lifeMs);
    connection.linkTimer.setSingleShot(true);
    connect(&connection.linkTimer, &QTimer::timeout, socket, [this, socket] { dropIfStalled(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readClient(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
        readClient(socket);
        socket->deleteLater();
        Q_EMIT activationRequested(connections_.at(socket)->activationToken);
    });
    restartLinkTimer(connection);
    readClient(socket);
}

void InstanceChannel::restartLinkTimer(Connection& connection) const {
    connection.linkTimer.start(int(std::min<qint64>(limits_.linkMs, connection.life.remainingTime())));
}

// A line may be waiting unread behind a busy event loop: it counts as handed over in time, and the
// start's last line ends the connection however old it is.
void InstanceChannel::dropIfStalled(QLocalSocket* socket) {
    readClient(socket);
    const Connection& connection = *connections_.at(socket);
    if (socket->state() != QLocalSocket::ConnectedState ||
        (connection.linkTimer.isActive() && !connection.life.hasExpired()))
        return;
    qCWarning(appLog) << "a later start's connection handed over no whole link in time, or stayed open too long,"
                      << "and is closed";
    socket->abort();
    socket->deleteLater();
}

void InstanceChannel::readClient(QLocalSocket* socket) {
    Connection& connection = *connections_.at(socket);
    for (;;) {
        if (socket->canReadLine()) {
            // A line longer than the limit comes in pieces; none of them is a link of its own.
            const QByteArray piece = socket->readLine(kMaxLine);
            const bool lineEnds = piece.endsWith('\n');
            const bool skipping = std::exchange(connection.skipping, !lineEnds);
            const QByteArray line = piece.trimmed();
            if (!lineEnds)
                continue;
            restartLinkTimer(connection);
            if (skipping)
                continue;
            if (line.isEmpty()) {
                // The start's last line: it has handed everything over.
                socket->write(kTaken.toByteArray() + '\n');
                socket->disconnectFromServer();
                return;
            }
            if (line.startsWith(kTokenLine))
                connection.activationToken = QString::fromUtf8(line.sliced(kTokenLine.size()));
            else
                take(connection, line);
        } else if (socket->bytesAvailable() >= kMaxLine) {
            qCWarning(appLog) << "a later start's line past" << kMaxLine << "bytes is dropped";
            socket->skip(socket->bytesAvailable());
            connection.skipping = true;
        } else {
            return;
        }
    }
}

void InstanceChannel::take(Connection& connection, const QByteArray& line) {
    if (connection.links.contains(line))
        return;
    if (connection.links.size() >= limits_.linksPerConnection) {
        connection.lastOverLimit = QString::fromUtf8(line);
        return;
    }
    connection.links.insert(line);
    pass(QString::fromUtf8(line));
}

void InstanceChannel::pass(const QString& url) {
    if (!window_.isActive()) {
        passedInWindow_ = 0;
        window_.start(limits_.windowMs);
    }
    if (passedInWindow_ >= limits_.linksPerWindow) {
        heldForWindow_ = url;
        return;
    }
    ++passedInWindow_;
    Q_EMIT urlReceived(url);
}

void InstanceChannel::endWindow() {
    if (const std::optional<QString> held = std::exchange(heldForWindow_, std::nullopt))
        pass(*held);
}

}  // namespace velmora::app
