#include "app/InstanceChannel.h"

#include "app/Log.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QFileInfo>
#include <QLocalSocket>

namespace velmora::app {

namespace {

// One URL a line; a line longer than this is not a link we could handle, and is dropped whole.
constexpr qint64 kMaxLine = 64 * 1024;
constexpr char kSkipping[] = "velmora.skippingLine";
// The line that carries the activation token: no link the app handles starts so.
constexpr QByteArrayView kTokenLine = "activation-token ";
const char* const kTokenProperty = "activationToken";
// A blank line ends a start's links; the running instance answers it with this line once it has
// read them all.
constexpr QByteArrayView kTaken = "taken";
const QString kLinkTimer = QStringLiteral("linkTimer");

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
    if (connections_ >= limits_.maxConnections || !isOwnUser(*socket)) {
        qCWarning(appLog) << "a later start's connection is refused: too many at once, or another user's";
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++connections_;
    connect(socket, &QObject::destroyed, this, [this, socket] {
        --connections_;
        handedOver_.remove(socket);
        if (const auto last = lastOverLimit_.find(socket); last != lastOverLimit_.end()) {
            const QString url = *last;
            lastOverLimit_.erase(last);
            pass(url);
        }
    });
    auto* linkTimer = new QTimer(socket);
    linkTimer->setObjectName(kLinkTimer);
    linkTimer->setSingleShot(true);
    connect(linkTimer, &QTimer::timeout, socket, [this, socket] { dropIfStalled(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readClient(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, [this, socket] {
        readClient(socket);
        socket->deleteLater();
        Q_EMIT activationRequested(socket->property(kTokenProperty).toString());
    });
    restartLinkTimer(socket);
    readClient(socket);
}

void InstanceChannel::restartLinkTimer(QLocalSocket* socket) const {
    if (auto* linkTimer = socket->findChild<QTimer*>(kLinkTimer, Qt::FindDirectChildrenOnly))
        linkTimer->start(limits_.linkMs);
}

// A line may be waiting unread behind a busy event loop: it counts as handed over in time.
void InstanceChannel::dropIfStalled(QLocalSocket* socket) {
    readClient(socket);
    const auto* linkTimer = socket->findChild<QTimer*>(kLinkTimer, Qt::FindDirectChildrenOnly);
    if (socket->state() != QLocalSocket::ConnectedState || (linkTimer && linkTimer->isActive()))
        return;
    qCWarning(appLog) << "a later start's connection handed over no whole link in time and is closed";
    socket->abort();
    socket->deleteLater();
}

void InstanceChannel::readClient(QLocalSocket* socket) {
    for (;;) {
        if (socket->canReadLine()) {
            // A line longer than the limit comes in pieces; none of them is a link of its own.
            const QByteArray piece = socket->readLine(kMaxLine);
            const bool lineEnds = piece.endsWith('\n');
            const bool skipping = socket->property(kSkipping).toBool();
            socket->setProperty(kSkipping, !lineEnds);
            const QByteArray line = piece.trimmed();
            if (!lineEnds)
                continue;
            restartLinkTimer(socket);
            if (skipping)
                continue;
            if (line.isEmpty()) {
                // The start's last line: it has handed everything over.
                socket->write(kTaken.toByteArray() + '\n');
                socket->disconnectFromServer();
                return;
            }
            if (line.startsWith(kTokenLine))
                socket->setProperty(kTokenProperty, QString::fromUtf8(line.sliced(kTokenLine.size())));
            else
                take(socket, line);
        } else if (socket->bytesAvailable() >= kMaxLine) {
            qCWarning(appLog) << "a later start's line past" << kMaxLine << "bytes is dropped";
            socket->skip(socket->bytesAvailable());
            socket->setProperty(kSkipping, true);
        } else {
            return;
        }
    }
}

void InstanceChannel::take(const QLocalSocket* socket, const QByteArray& line) {
    QSet<QByteArray>& seen = handedOver_[socket];
    if (seen.contains(line))
        return;
    if (seen.size() >= limits_.linksPerConnection) {
        lastOverLimit_[socket] = QString::fromUtf8(line);
        return;
    }
    seen.insert(line);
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
