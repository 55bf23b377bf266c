#pragma once

#include "support/Answer.h"
#include "support/RecordedRequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace velmora::test {

// An in-process HTTP/1.1 service on a loopback port. It records every request
// byte for byte and answers each as scripted (see Answer). Request bodies must
// carry Content-Length (chunked request bodies are not read).
//
// Which answer a request gets: the route of its method and path if one is set (a HEAD takes its GET's),
// else the next queued answer, else the fallback (a 404 with a JSON error body). A HEAD is answered
// with the answer's status line and headers alone, and its connection dropped where the answer would
// drop it.
class FakeService : public QObject {
    Q_OBJECT

public:
    FakeService();
    ~FakeService() override;

    QString baseUrl() const;  // "http://127.0.0.1:<port>", no trailing "/"
    quint16 port() const { return server_.serverPort(); }

    void enqueue(Answer answer);
    void route(QByteArray method, QByteArray path, Answer answer);
    void setFallback(Answer answer);

    // From now on every request but a GET waits for its answer until `releaseWrites()`, as against a
    // slow service: what a screen shows while its call is on its way can be looked at.
    void holdWrites() { holding_ = true; }
    // From now on every request to `path` (reads too) waits for its answer until `releaseWrites()`.
    void holdPath(QByteArray path) { heldPaths_.append(std::move(path)); }
    // Sends the answers of the requests held so far, in the order they came, and holds no more.
    void releaseWrites();
    qsizetype heldWrites() const { return held_.size(); }

    const QList<RecordedRequest>& requests() const { return requests_; }
    // Connections a client holds open right now, idle keep-alive ones included.
    qsizetype openConnections() const { return connections_.size(); }
    // Connections a client has opened so far.
    qsizetype acceptedConnections() const { return accepted_; }

    // A loopback port that nothing listens on, for connection failures.
    static quint16 closedPort();

Q_SIGNALS:
    void received(const velmora::test::RecordedRequest& request);

private:
    struct Connection;

    void accept();
    void readFrom(Connection& connection);
    bool takeRequest(Connection& connection);
    Answer answerFor(const RecordedRequest& request);
    void play(Connection& connection, const Answer& answer, bool headOnly = false);
    void writePieces(QTcpSocket* socket, Answer answer, qsizetype next);
    void finishAnswer(QTcpSocket* socket, const Answer& answer);
    // After the body (a HEAD's: after the head), the connection is reset, closed or free for the next.
    void endExchange(QTcpSocket* socket, const Answer& answer);
    static void writeEndlessly(QTcpSocket* socket, QByteArray piece);
    static void resetConnection(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QTcpSocket*, Connection*> connections_;
    QHash<QByteArray, Answer> routes_;
    QQueue<Answer> queue_;
    Answer fallback_;
    QList<RecordedRequest> requests_;
    qsizetype accepted_ = 0;
    bool holding_ = false;
    QList<QByteArray> heldPaths_;
    QList<std::pair<QPointer<QTcpSocket>, Answer>> held_;
};

}  // namespace velmora::test
