#pragma once

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class QLocalSocket;

namespace velmora::app {

// Makes the first process of the user the one that handles links: a later start hands its URLs
// to it over a local socket that only the same user can reach, and then exits.
//
// The socket file is the owner's alone, and both ends still ask the kernel who is at the other end
// and talk only to their own user: links carry sign-in codes, so handed to another user's process
// (one that took the name first) they would give that user the account, and taken from one they
// would let another user steer this app.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    // The user id at the other end of a connected local socket; none when that cannot be told.
    using PeerUser = std::function<std::optional<uid_t>(const QLocalSocket&)>;

    // What the running instance puts up with from the processes that connect to it: a start hands its
    // links over at once, so more connections at a time, or one that takes longer than `linkMs` to
    // hand over a whole link (from its start, or from its last one), is not one. Bytes trickled in
    // count for nothing: only a whole line does. Nor is one still open after `lifeMs`, however
    // often its lines come: a start is done within its own wait for the answer.
    struct Limits {
        int maxConnections = 16;
        int linkMs = 2000;
        int lifeMs = 10000;
        int watchMs = 2000;  // how often the running instance checks that it still listens
        // A start hands over the few links it was given; past these a connection's links, and the
        // links of all connections within a window, collapse to the last of them.
        int linksPerConnection = 8;
        int linksPerWindow = 8;
        int windowMs = 1000;
    };

    explicit InstanceChannel(QString name, QObject* parent = nullptr);
    // With another way of telling the peer's user, for tests that cannot switch users.
    InstanceChannel(QString name, PeerUser peerUser, QObject* parent = nullptr);
    InstanceChannel(QString name, PeerUser peerUser, Limits limits, QObject* parent = nullptr);

    enum class Start {
        HandedOver,  // a running instance of this user took the links: this process should exit
        Runs,        // this process is the running instance, or runs alone beside another user's
        NotTaken,    // a running instance is there and did not take them: this process should say so
    };

    // Hands `urls` to a running instance of this user, which answers once it has read them all.
    // Without one this process becomes the running instance and starts listening, unless a process
    // of another user holds the name: then it runs on alone, without the channel. The desktop's
    // token for bringing a window forward, when it gave this start one, goes along. `timeoutMs`
    // bounds the connection, `answerMs` the wait for the running instance to answer.
    Start handOver(const QStringList& urls, const QString& activationToken = {}, int timeoutMs = 1000,
                   int answerMs = 10000);

    // In the session's runtime folder when there is one.
    static QString defaultName();
    // What the kernel says about the socket's peer.
    static std::optional<uid_t> kernelPeerUser(const QLocalSocket& socket);
    // The token the desktop gave this start (Wayland's or the X startup notification's); empty when none.
    static QString activationTokenOfThisStart();

Q_SIGNALS:
    // Each link once per start, in the order given: a start that repeats a link (a burst of taps
    // handed over together) opens its screen once. A burst past the limits passes on only its last
    // link: a connection's once it closes, the window's once the window ends.
    void urlReceived(const QString& url);
    // Once a later start has handed everything over: the user asked for the app, so its window comes
    // forward, with the later start's token when it had one.
    void activationRequested(const QString& activationToken);

private:
    enum class Sent { Delivered, NobodyListens, Refused, NotTaken };

    // What the running instance knows of one later start's connection while it is open.
    struct Connection {
        QSet<QByteArray> links;
        // The last link past its limit, passed on as the connection ends.
        std::optional<QString> lastOverLimit;
        // Runs out when no whole line came in time, or when the connection's life is over.
        QTimer linkTimer;
        QDeadlineTimer life;
        // Within a line past the longest link, up to its end.
        bool skipping = false;
        QString activationToken;
    };

    Sent sendToRunning(const QStringList& urls, const QString& activationToken, int timeoutMs, int answerMs);
    void listen();
    void keepListening();
    void accept(QLocalSocket* socket);
    void readClient(QLocalSocket* socket);
    // Another whole line came: the connection has `linkMs` again for the next, within its life.
    void restartLinkTimer(Connection& connection) const;
    void dropIfStalled(QLocalSocket* socket);
    bool isOwnUser(const QLocalSocket& socket) const;
    void take(Connection& connection, const QByteArray& line);
    void pass(const QString& url);
    void endWindow();

    QString name_;
    PeerUser peerUser_;
    Limits limits_;
    QTimer window_;
    int passedInWindow_ = 0;
    std::optional<QString> heldForWindow_;
    // Ahead of the server, whose sockets leave it as they go and pass on their last links.
    std::unordered_map<const QLocalSocket*, std::unique_ptr<Connection>> connections_;
    QLocalServer server_;
    QTimer watch_;
};

}  // namespace velmora::app
