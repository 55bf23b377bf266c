/*
 * An HTTP/1.1 server on the loopback interface that records each request and plays a scripted
 * `Answer` to it, all in the test's own event loop. Bytes pass from the socket through `readFrom`
 * to `takeRequest`, which cuts off one whole request, announces it and has `answerFor` choose the
 * answer. `play` then writes the head and, timer by timer, the pieces, until `endExchange` closes
 * the connection or frees it for the next request. `connections_` holds the state of each socket,
 * and a held answer waits in `held_` until `releaseWrites` plays it.
 */
#include "support/FakeService.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

#include <utility>

namespace velmora::test {

namespace {

// Routes are stored and looked up by this key, such as "GET /items"; the method's case counts.
QByteArray routeKey(QByteArrayView method, QByteArrayView path) {
    return method.toByteArray() + ' ' + path.toByteArray();
}

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        default:
            return "Status";
    }
}

// The announced length is the sum of the pieces plus `missingBytes`: pieces of 3 and 4 bytes with
// 2 missing announce 9, so the client is left expecting more than it gets.
QByteArray head(const Answer& answer) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status()) + ' ' + reasonPhrase(answer.status()) + "\r\n";
    for (const auto& [name, value] : answer.headers())
        out += name + ": " + value + "\r\n";
    switch (answer.framingKind()) {
        case Answer::Framing::Length: {
            qsizetype length = 0;
            for (const auto& piece : answer.pieces())
                length += piece.bytes.size();
            out += "Content-Length: " + QByteArray::number(length + answer.missingBytes()) + "\r\n";
            break;
        }
        case Answer::Framing::Chunked:
            out += "Transfer-Encoding: chunked\r\n";
            break;
        case Answer::Framing::UntilClose:
            break;
    }
    if (answer.framingKind() == Answer::Framing::UntilClose)
        out += "Connection: close\r\n";
    return out + "\r\n";
}

QByteArray framed(const Answer& answer, const QByteArray& bytes) {
    if (answer.framingKind() != Answer::Framing::Chunked)
        return bytes;
    // The chunk size is hexadecimal: 26 bytes are announced as "1a".
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
}

}  // namespace

// Created in `accept` and deleted when its socket is destroyed.
struct FakeService::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    // Set once a request is taken; further requests stay in `buffer` until it is cleared.
    bool answering = false;
};

FakeService::FakeService() : fallback_(Answer::json(404, R"({"error":"not_found","message":"not found"})")) {
    connect(&server_, &QTcpServer::newConnection, this, &FakeService::accept);
    // Port 0 lets the system pick a free port, so services can run side by side.
    server_.listen(QHostAddress::LocalHost, 0);
}

FakeService::~FakeService() {
    server_.close();
    // Walks a copy, because deleting a socket makes its `destroyed` handler take the entry out of
    // `connections_`.
    const auto open = connections_;
    for (Connection* connection : open)
        delete connection->socket;
}

QString FakeService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void FakeService::enqueue(Answer answer) { queue_.enqueue(std::move(answer)); }

void FakeService::route(QByteArray method, QByteArray path, Answer answer) {
    routes_.insert(routeKey(method, path), std::move(answer));
}

void FakeService::setFallback(Answer answer) { fallback_ = std::move(answer); }

void FakeService::releaseWrites() {
    holding_ = false;
    heldPaths_.clear();
    // Emptied before anything is played, so the list is not changed while it is walked.
    const auto held = std::exchange(held_, {});
    for (const auto& [socket, answer] : held) {
        // A client that hung up while its answer was held has no entry any more and is passed
        // over.
        if (Connection* open = connections_.value(socket.data()))
            play(*open, answer);
    }
}

quint16 FakeService::closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();  // closed again when `probe` goes
}

void FakeService::accept() {
    // One signal may stand for several connections, so all that wait are taken.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++accepted_;
        auto* connection = new Connection{socket, {}, false};
        connections_.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Connection* open = connections_.value(socket))
                readFrom(*open);
        });
        // The socket goes from the event loop, never while its request is handled.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // By now the socket is no longer a `QTcpSocket`; its address serves only as the key.
        connect(socket, &QObject::destroyed, this, [this, socket] { delete connections_.take(socket); });
    }
}

void FakeService::readFrom(Connection& connection) {
    connection.buffer += connection.socket->readAll();
    // One exchange at a time per connection, as HTTP/1.1 without pipelining.
    while (!connection.answering && takeRequest(connection)) {}
}

// Cuts one request off the buffer and returns true, or returns false and leaves the buffer as it
// is until more bytes arrive. The head is then read again from its start.
bool FakeService::takeRequest(Connection& connection) {
    const auto headEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QList<QByteArray> lines = connection.buffer.left(headEnd).split('\n');
    // `value` gives an empty text where a malformed request line has too few words.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    RecordedRequest request{requestLine.value(0), requestLine.value(1), {}, {}};
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto colon = lines[i].indexOf(':');
        if (colon < 0)
            continue;
        // The value keeps trailing blanks: a bare "Bearer " must stay visible.
        const QByteArray name = lines[i].left(colon).trimmed();
        QByteArray value = lines[i].mid(colon + 1);
        if (value.endsWith('\r'))
            value.chop(1);
        while (value.startsWith(' ') || value.startsWith('\t'))
            value.remove(0, 1);
        request.headers.append({name, value});
        // Header names ignore case in HTTP. Without this header, or with a value that is no
        // number, the body counts as empty.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    const auto bodyStart = headEnd + 4;
    // With the blank line found at byte 60 and a length of 5, the body starts at 64 and the buffer
    // must hold 69 bytes.
    if (connection.buffer.size() < bodyStart + length)
        return false;
    request.body = connection.buffer.mid(bodyStart, length);
    connection.buffer.remove(0, bodyStart + length);

    // Recorded before the signal, so a slot finds the request in the list. The answer is chosen
    // after it, so a directly connected slot can still script one.
    requests_.append(request);
    Q_EMIT received(request);
    const bool reads = request.method == "GET" || request.method == "HEAD";
    if ((holding_ && !reads) || heldPaths_.contains(request.path())) {
        connection.answering = true;
        // Chosen now rather than at the release, so queued answers go out by order of arrival and
        // a route set later does not change it.
        held_.append({connection.socket, answerFor(request)});
        return true;
    }
    play(connection, answerFor(request), request.method == "HEAD");
    return true;
}

// An exact route wins, then the GET route for a HEAD, then the queue, then the fallback. Routes
// answer again and again, while a queued answer is used up; a routed request leaves the queue
// alone.
Answer FakeService::answerFor(const RecordedRequest& request) {
    if (const auto found = routes_.constFind(routeKey(request.method, request.path())); found != routes_.cend())
        return *found;
    // As a web server does, a HEAD is answered as its GET would be, without the body.
    if (const auto found = routes_.constFind(routeKey("GET", request.path()));
        request.method == "HEAD" && found != routes_.cend())
        return *found;
    if (!queue_.isEmpty())
        return queue_.dequeue();
    return fallback_;
}

void FakeService::play(Connection& connection, const Answer& answer, bool headOnly) {
    if (answer.isSilent()) {
        // Stays set, so the connection remains open but takes no further request.
        connection.answering = true;
        return;
    }
    QTcpSocket* socket = connection.socket;
    connection.answering = true;
    if (answer.hangsUp()) {
        socket->disconnectFromHost();
        return;
    }
    // The socket is the timer's context: if it is destroyed first, the timer never fires and the
    // pointer is not used. Even a delay of 0 goes through the event loop.
    QTimer::singleShot(answer.delayMs(), socket, [this, socket, answer, headOnly] {
        // A raw answer gets no generated head; its pieces are all that is sent.
        if (!answer.isRaw())
            socket->write(head(answer));
        if (headOnly)
            endExchange(socket, answer);
        else
            writePieces(socket, answer, 0);
    });
}

// Takes the answer by value, as it has to outlive the caller until the next timer fires.
void FakeService::writePieces(QTcpSocket* socket, Answer answer, qsizetype next) {
    const auto& pieces = answer.pieces();
    if (next == pieces.size()) {
        finishAnswer(socket, answer);
        return;
    }
    // The delay counts from the piece before: pieces of 10 and 20 ms go out about 10 and 30 ms
    // after the head.
    QTimer::singleShot(pieces[next].afterMs, socket, [this, socket, answer, next] {
        socket->write(framed(answer, answer.pieces()[next].bytes));
        writePieces(socket, answer, next + 1);
    });
}

void FakeService::finishAnswer(QTcpSocket* socket, const Answer& answer) {
    // Neither an endless body nor one that stays open reaches `endExchange`, so the connection
    // takes no further request.
    if (!answer.endlessPiece().isEmpty()) {
        writeEndlessly(socket, framed(answer, answer.endlessPiece()));
        return;
    }
    if (answer.staysOpen())
        return;
    // The zero chunk tells the client that the body is complete; a cut body goes without it.
    if (answer.framingKind() == Answer::Framing::Chunked && !answer.cutsBody())
        socket->write("0\r\n\r\n");
    endExchange(socket, answer);
}

void FakeService::endExchange(QTcpSocket* socket, const Answer& answer) {
    if (answer.resets()) {
        resetConnection(socket);
        return;
    }
    if (answer.closesConnection()) {
        socket->disconnectFromHost();
        return;
    }
    // The connection is kept: reading again at once picks up a request that arrived during the
    // answer, for which no new `readyRead` need come.
    if (Connection* open = connections_.value(socket)) {
        open->answering = false;
        readFrom(*open);
    }
}

// Kept a few pieces ahead of the reader, so the body is as fast as the client reads yet never piles up
// here.
void FakeService::writeEndlessly(QTcpSocket* socket, QByteArray piece) {
    const auto topUp = [socket, piece] {
        // With a piece of 1000 bytes, writing stops once 4000 wait to be sent.
        while (socket->bytesToWrite() < 4 * piece.size())
            socket->write(piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    // The first fill has to be made by hand, as `bytesWritten` comes only after a write.
    topUp();
}

void FakeService::resetConnection(QTcpSocket* socket) {
    // `abort` throws away unsent bytes, so what was written is pushed out first. The option must
    // be set before it too, while the socket still has its descriptor.
    socket->flush();
    // A zero linger time makes the close a reset: the client sees its connection torn down, not ended.
    const linger abortive{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    socket->abort();
}

}  // namespace velmora::test
