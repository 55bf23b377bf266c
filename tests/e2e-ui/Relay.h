#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

namespace velmora::test {

// A loopback hop between a client and the service it calls, for a test that must order the
// client's calls: every byte passes both ways as it comes, except one call the test holds, which
// waits here, unsent, until released. A call is named by its method and path, "POST /api/inbox".
// Clients send one call at a time on a connection, so the first bytes back after a call are its
// answer.
class Relay : public QObject {
    Q_OBJECT

public:
    explicit Relay(quint16 servicePort);
    ~Relay() override;

    QString baseUrl() const;  // "http://127.0.0.1:<port>"

    // The next call so named waits, with whatever its connection sends after it.
    void hold(QByteArray call);
    // Whether the held call has arrived and waits.
    bool holding() const;
    void release();
    // How many calls so named, sent after the held call, the service has begun to answer.
    qsizetype answered(const QByteArray& call) const;

private:
    struct Link;

    void accept();
    void fromClient(Link& link);
    void fromService(Link& link);
    // Passes what may go on now; stops at the held call.
    void scan(Link& link);
    void holdUp(Link& link);
    void drop(Link* link);

    quint16 servicePort_;
    QTcpServer server_;
    std::vector<std::unique_ptr<Link>> links_;
    std::optional<QByteArray> holdFor_;
    Link* held_ = nullptr;
    QList<QByteArray> answered_;
};

}  // namespace velmora::test
