/*
 * Passes bytes both ways between clients on a loopback port and a local service, and can stop one
 * chosen call on its way until it is released. Accepting a client pairs its socket with one to the
 * service in a Link. What the client sends is split into header lines and body, so that request
 * lines can be recognised; the service's bytes go back unparsed. A call is named with hold before
 * the client sends it, its request line then stalls that link, and release sends it on. Answers
 * are counted afresh from the moment a call is held.
 */
#include "Relay.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace velmora::test {

namespace {

// "POST /api/inbox" of a request line "POST /api/inbox?x=1 HTTP/1.1\r\n"; none for any other line.
std::optional<QByteArray> callOf(const QByteArray& line) {
    if (!line.endsWith(" HTTP/1.1\r\n"))
        return std::nullopt;
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() != 3)
        return std::nullopt;
    const qsizetype query = words[1].indexOf('?');
    return words[0] + ' ' + (query < 0 ? words[1] : words[1].first(query));
}

// Lower case, because the line is lowered before the comparison; its size is also where the value
// starts.
constexpr QByteArrayView kLength = "content-length:";

}  // namespace

struct Relay::Link {
    QTcpSocket* client = nullptr;
    QTcpSocket* service = nullptr;
    // What the client sent that has not been passed yet.
    QByteArray unscanned;
    qint64 length = 0;    // of the body the headers being read announce
    // While above zero, bytes are passed by count, so body text that looks like a request line is
    // not taken for one.
    qint64 bodyLeft = 0;  // of the body being passed
    bool held = false;
    // The call passed last, until its answer begins.
    std::optional<QByteArray> unanswered;
};

Relay::Relay(quint16 servicePort) : servicePort_(servicePort) {
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the relay found no port to listen on");
    connect(&server_, &QTcpServer::newConnection, this, &Relay::accept);
}

Relay::~Relay() {
    while (!links_.empty())
        drop(links_.back().get());
}

QString Relay::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

void Relay::hold(QByteArray call) { holdFor_ = std::move(call); }

bool Relay::holding() const { return held_ != nullptr; }

void Relay::release() {
    Link* link = std::exchange(held_, nullptr);
    if (!link)
        return;
    link->held = false;
    // Bytes written while the socket reconnects wait in it, so scanning can go on at once.
    if (link->service->state() == QAbstractSocket::UnconnectedState)
        link->service->connectToHost(QHostAddress::LocalHost, servicePort_);
    // The held request line is still first in unscanned, and holdUp cleared holdFor_, so it passes
    // now unless the same call was named again.
    scan(*link);
}

qsizetype Relay::answered(const QByteArray& call) const { return answered_.count(call); }

void Relay::accept() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        auto link = std::make_unique<Link>();
        Link* raw = link.get();
        raw->client = client;
        raw->service = new QTcpSocket(this);
        links_.push_back(std::move(link));
        connect(client, &QTcpSocket::readyRead, this, [this, raw] { fromClient(*raw); });
        connect(client, &QTcpSocket::disconnected, this, [this, raw] { drop(raw); });
        connect(raw->service, &QTcpSocket::readyRead, this, [this, raw] { fromService(*raw); });
        // What the service said last reaches the client before its side closes too. A held call
        // keeps its client waiting: the service may close a connection it found idle meanwhile.
        connect(raw->service, &QTcpSocket::disconnected, this, [this, raw] {
            fromService(*raw);
            if (!raw->held)
                raw->client->disconnectFromHost();
        });
        // Written while connecting, the client's first bytes wait in the socket until it connects.
        raw->service->connectToHost(QHostAddress::LocalHost, servicePort_);
        fromClient(*raw);
    }
}

void Relay::fromClient(Link& link) {
    link.unscanned += link.client->readAll();
    scan(link);
}

void Relay::fromService(Link& link) {
    const QByteArray bytes = link.service->readAll();
    if (bytes.isEmpty())
        return;
    // Only the first bytes of an answer count the call; later pieces find unanswered empty.
    if (link.unanswered)
        answered_ << *std::exchange(link.unanswered, std::nullopt);
    link.client->write(bytes);
}

// With "Content-Length: 5", the blank line sets bodyLeft to 5; if only "he" has arrived, 2 bytes
// pass and 3 stay due. A line without its newline waits in unscanned for more bytes.
void Relay::scan(Link& link) {
    while (!link.held && !link.unscanned.isEmpty()) {
        qsizetype take = 0;
        if (link.bodyLeft > 0) {
            take = std::min<qint64>(link.bodyLeft, link.unscanned.size());
            link.bodyLeft -= take;
        } else {
            const qsizetype end = link.unscanned.indexOf('\n');
            if (end < 0)
                return;
            take = end + 1;
            const QByteArray line = link.unscanned.left(take);
            if (const std::optional<QByteArray> call = callOf(line)) {
                if (call == holdFor_) {
                    holdUp(link);
                    return;
                }
                link.unanswered = call;
            } else if (line.toLower().startsWith(kLength)) {
                link.length = line.mid(kLength.size()).trimmed().toLongLong();
            } else if (line == "\r\n") {
                link.bodyLeft = std::exchange(link.length, 0);
            }
        }
        link.service->write(link.unscanned.left(take));
        link.unscanned.remove(0, take);
    }
}

void Relay::holdUp(Link& link) {
    holdFor_.reset();
    link.held = true;
    held_ = &link;
    // Answers to calls passed before the hold must not count, so those still awaited are forgotten
    // too.
    answered_.clear();
    for (const std::unique_ptr<Link>& each : links_)
        each->unanswered.reset();
}

void Relay::drop(Link* link) {
    for (QTcpSocket* socket : {link->client, link->service}) {
        // Comes first, since closing a socket can emit disconnected at once and run drop again on
        // the same link.
        disconnect(socket, nullptr, this, nullptr);
        socket->disconnectFromHost();
        socket->deleteLater();
    }
    if (held_ == link)
        held_ = nullptr;
    std::erase_if(links_, [link](const std::unique_ptr<Link>& each) { return each.get() == link; });
}

}  // namespace velmora::test
