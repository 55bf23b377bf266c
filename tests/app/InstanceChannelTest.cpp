#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

#include "app/InstanceChannel.h"
#include "support/EventLoop.h"

using velmora::app::InstanceChannel;

namespace {

QString freshName() { return QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::Id128); }

// Tells the user at the other end as the test wants, in place of the kernel: `first` for the first
// peer asked about, `then` for every later one.
InstanceChannel::PeerUser says(std::optional<uid_t> first, std::optional<uid_t> then = ::getuid()) {
    return [first, then, asked = 0](const QLocalSocket&) mutable { return asked++ == 0 ? first : then; };
}

using Start = InstanceChannel::Start;

// A later start hands over from a process of its own, waiting for the running instance's answer
// while the test's event loop serves that instance: a thread stands in for the process.
Start laterStart(const QString& name, const QStringList& urls, const QString& activationToken = {},
                 InstanceChannel::PeerUser peerUser = InstanceChannel::kernelPeerUser) {
    auto handing =
        std::async(std::launch::async, [=] { return InstanceChannel(name, peerUser).handOver(urls, activationToken); });
    velmora::test::runUntil([&] { return handing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return handing.get();
}

}  // namespace

TEST(InstanceChannel, LaterStartHandsItsUrlsToTheRunningOneInOrder) {
    const QString name = QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::Id128);
    InstanceChannel running(name);
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);

    ASSERT_EQ(laterStart(name, {QStringLiteral("velmora://request/5"), QStringLiteral("https://x.test/r/tok")}),
              Start::HandedOver);

    ASSERT_TRUE(velmora::test::runUntil([&] { return received.count() >= 2; }));
    EXPECT_EQ(received.at(0).at(0).toString(), u"velmora://request/5");
    EXPECT_EQ(received.at(1).at(0).toString(), u"https://x.test/r/tok");
}

// A start handing over a burst of links (a thousand taps on three links) opens each link once, in
// the order of its first tap, instead of stacking a screen a tap.
TEST(InstanceChannel, AStartsRepeatedLinksAreHandedOnOnce) {
    const QString name = freshName();
    InstanceChannel running(name);
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);
    QSignalSpy activations(&running, &InstanceChannel::activationRequested);
    const QStringList distinct{QStringLiteral("velmora://request/5"), QStringLiteral("https://x.test/r/tok"),
                               QStringLiteral("velmora://request/6")};
    QStringList burst;
    for (int i = 0; i < 1000; ++i)
        burst << distinct[i % distinct.size()];

    ASSERT_EQ(laterStart(name, burst), Start::HandedOver);
    ASSERT_TRUE(velmora::test::runUntil([&] { return activations.count() == 1; }));
    QStringList handedOn;
    for (const QList<QVariant>& signal : received)
        handedOn << signal.at(0).toString();
    EXPECT_EQ(handedOn, distinct);

    // The next start is a new tap: its link goes again.
    ASSERT_EQ(laterStart(name, {distinct[0]}), Start::HandedOver);
    ASSERT_TRUE(velmora::test::runUntil([&] { return received.count() == 4; }));
}

// The user asked for the app: the running one is told once per later start, with the desktop's token
// that start was given, and the token is no link.
TEST(InstanceChannel, ALaterStartAsksTheRunningOneToComeForward) {
    const QString name = freshName();
    InstanceChannel running(name);
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);
    QSignalSpy activations(&running, &InstanceChannel::activationRequested);

    ASSERT_EQ(laterStart(name, {QStringLiteral("velmora://request/5")}, QStringLiteral("token-1")), Start::HandedOver);
    ASSERT_TRUE(velmora::test::runUntil([&] { return activations.count() == 1; }));
    ASSERT_EQ(laterStart(name, {}), Start::HandedOver);
    ASSERT_TRUE(velmora::test::runUntil([&] { return activations.count() == 2; }));

    EXPECT_EQ(activations.at(0).at(0).toString(), u"token-1");
    EXPECT_EQ(activations.at(1).at(0).toString(), QString()) << "a start without a token still asks";
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), u"velmora://request/5");
}

TEST(InstanceChannel, FirstStartBecomesTheRunningInstance) {
    const QString name = QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::Id128);
    InstanceChannel first(name);
    EXPECT_EQ(first.handOver({QStringLiteral("velmora://request/1")}), Start::Runs);
}

TEST(InstanceChannel, SessionsWithTheirOwnRuntimeFolderKeepTheirOwnRunningInstance) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");

    qputenv("XDG_RUNTIME_DIR", first.path().toUtf8());
    const QString firstName = InstanceChannel::defaultName();
    InstanceChannel firstRunning(firstName);
    ASSERT_EQ(firstRunning.handOver({}), Start::Runs);

    qputenv("XDG_RUNTIME_DIR", second.path().toUtf8());
    const QString secondName = InstanceChannel::defaultName();
    InstanceChannel secondStart(secondName);
    const Start handed = secondStart.handOver({QStringLiteral("velmora://request/7")});
    qputenv("XDG_RUNTIME_DIR", before);

    EXPECT_TRUE(firstName.startsWith(first.path()));
    EXPECT_EQ(handed, Start::Runs);
}

// A sign-in code handed to another user's process gives that user the account, and links taken from
// one let another user steer this app: both ends talk only to their own user.
TEST(InstanceChannel, TalksOnlyToItsOwnUserAtEitherEnd) {
    const uid_t self = ::getuid();
    const std::optional<uid_t> stranger = self + 1;
    const struct {
        const char* name;
        std::optional<uid_t> runningSees;  // whom the running instance sees at the later start's end
        std::optional<uid_t> laterSees;    // whom the later start sees at the running end
        bool handedOver;
    } cases[] = {
        {"own user at both ends", self, self, true},
        {"another user starts", stranger, self, false},
        {"another user listens", self, stranger, false},
        {"nobody can tell", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = freshName();
        InstanceChannel running(name, says(c.runningSees));
        ASSERT_EQ(running.handOver({}), Start::Runs);
        QSignalSpy received(&running, &InstanceChannel::urlReceived);

        const Start later = laterStart(name, {QStringLiteral("velmora://auth?code=secret")}, {}, says(c.laterSees));
        // A start that finds a stranger listening runs alone rather than exit with its link.
        EXPECT_EQ(later, c.laterSees == self ? (c.handedOver ? Start::HandedOver : Start::NotTaken) : Start::Runs);

        // A start of the running user's own comes through after it, so the refused one had its chance.
        ASSERT_EQ(laterStart(name, {QStringLiteral("velmora://request/5")}, {}, says(self)), Start::HandedOver);
        ASSERT_TRUE(velmora::test::runUntil(
            [&] { return !received.isEmpty() && received.last().at(0).toString() == u"velmora://request/5"; }));
        QStringList urls;
        for (const auto& signal : received)
            urls << signal.at(0).toString();
        EXPECT_EQ(urls.contains(u"velmora://auth?code=secret"), c.handedOver) << urls.join(' ').toStdString();
    }
}

TEST(InstanceChannel, TheKernelNamesThisUserAtEitherEndOfALocalSocket) {
    QLocalServer server;
    ASSERT_TRUE(server.listen(freshName()));
    QLocalSocket client;
    client.connectToServer(server.serverName());
    ASSERT_TRUE(client.waitForConnected(2000));
    ASSERT_TRUE(server.waitForNewConnection(2000));
    QLocalSocket* accepted = server.nextPendingConnection();
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(InstanceChannel::kernelPeerUser(client), ::getuid());
    EXPECT_EQ(InstanceChannel::kernelPeerUser(*accepted), ::getuid());
    EXPECT_EQ(InstanceChannel::kernelPeerUser(QLocalSocket()), std::nullopt);
}

TEST(InstanceChannel, TheSocketFileIsTheOwnersAlone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath(QStringLiteral("velmora.sock"));
    // With nothing masked the file would be open to all unless the channel closes it itself.
    const mode_t mask = ::umask(0);
    InstanceChannel running(name);
    const Start handed = running.handOver({});
    ::umask(mask);
    ASSERT_EQ(handed, Start::Runs);

    const QFileInfo socket(name);
    ASSERT_TRUE(socket.exists());
    EXPECT_EQ(socket.ownerId(), ::getuid());
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(socket.permissions() & others, QFileDevice::Permissions());
}

namespace {

// A client that sends `bytes` to the running instance and hangs up, as a later start does.
void sendRaw(const QString& name, const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(name);
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(bytes);
    socket.flush();
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
}

using Connections = std::vector<std::unique_ptr<QLocalSocket>>;

// `count` clients connected to the running instance that have said nothing yet.
Connections connected(const QString& name, int count) {
    Connections sockets;
    for (int i = 0; i < count; ++i) {
        sockets.push_back(std::make_unique<QLocalSocket>());
        sockets.back()->connectToServer(name);
        EXPECT_TRUE(sockets.back()->waitForConnected(2000));
    }
    return sockets;
}

// Until the running instance has closed every one of them.
bool allClosed(const Connections& sockets) {
    return velmora::test::runUntil([&] {
        return std::all_of(sockets.begin(), sockets.end(),
                           [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; });
    });
}

}  // namespace

TEST(InstanceChannel, ALineOverTheLimitIsDroppedWholeNotSplitIntoLinks) {
    const QString name = freshName();
    InstanceChannel running(name);
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);

    // The tail of an overlong line would read as a link of its own were the line cut at the limit.
    const QByteArray overlong = "https://x.test/" + QByteArray(64 * 1024, 'a') + "velmora://auth?code=c1\n";
    sendRaw(name, overlong + "velmora://request/5\n");
    ASSERT_TRUE(velmora::test::runUntil([&] { return received.count() > 0; }));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), u"velmora://request/5");
}

// A hundred thousand links on one connection (a script, not a start) open a few screens and the last
// link, instead of a screen a line.
TEST(InstanceChannel, ALongRunOfLinksOnOneConnectionCollapsesToItsLast) {
    const QString name = freshName();
    // The connection's life is not what this measures: a sanitized build on a loaded machine reads
    // the run for longer than a start is given, and the cap has a test of its own.
    InstanceChannel running(name, InstanceChannel::kernelPeerUser,
                            InstanceChannel::Limits{.lifeMs = 600000, .linksPerWindow = 100});
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);
    QSignalSpy activations(&running, &InstanceChannel::activationRequested);
    QByteArray lines;
    // Several times what a local socket buffers, and few enough for a sanitized build on a loaded machine.
    constexpr int kLinks = 20000;
    for (int i = 0; i < kLinks; ++i)
        lines += "velmora://request/" + QByteArray::number(i) + '\n';

    // Sent while the running instance reads, as another process would: more than a socket buffers.
    QLocalSocket socket;
    socket.connectToServer(name);
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(lines);
    socket.disconnectFromServer();
    ASSERT_TRUE(velmora::test::runUntil([&] { return activations.count() == 1 && received.count() == 9; }))
        << received.count() << " links, " << activations.count() << " connections ended";
    EXPECT_EQ(received.at(7).at(0).toString(), u"velmora://request/7");
    EXPECT_EQ(received.last().at(0).toString(), QStringLiteral("velmora://request/%1").arg(kLinks - 1));
}

// Many starts at once hand on a few links and the last, once the window ends.
TEST(InstanceChannel, ABurstOfStartsCollapsesToTheLastLinkOfTheWindow) {
    const QString name = freshName();
    InstanceChannel running(name, InstanceChannel::kernelPeerUser,
                            InstanceChannel::Limits{.linksPerWindow = 3, .windowMs = 2000});
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(laterStart(name, {QStringLiteral("velmora://request/%1").arg(i)}), Start::HandedOver);
    ASSERT_TRUE(velmora::test::runUntil([&] { return received.count() == 4; })) << received.count() << " links";
    EXPECT_EQ(received.at(2).at(0).toString(), u"velmora://request/2");
    EXPECT_EQ(received.last().at(0).toString(), u"velmora://request/11");
}

TEST(InstanceChannel, IdleConnectionsAreClosedAndCappedSoLaterStartsStillGetThrough) {
    const QString name = freshName();
    InstanceChannel running(name, InstanceChannel::kernelPeerUser,
                            InstanceChannel::Limits{.maxConnections = 4, .linkMs = 200, .watchMs = 50});
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);

    const Connections idle = connected(name, 8);
    // Those past the cap are turned away, the others once they have been silent for the link limit.
    ASSERT_TRUE(allClosed(idle));
    ASSERT_EQ(laterStart(name, {QStringLiteral("velmora://request/6")}), Start::HandedOver);
    ASSERT_TRUE(velmora::test::runUntil([&] { return received.count() > 0; }));
    EXPECT_EQ(received.at(0).at(0).toString(), u"velmora://request/6");
}

TEST(InstanceChannel, TheRunningInstanceListensAgainWhenItsSocketIsGone) {
    const QString name = freshName();
    InstanceChannel running(name, InstanceChannel::kernelPeerUser, InstanceChannel::Limits{.watchMs = 20});
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);
    ASSERT_TRUE(QLocalServer::removeServer(name));

    ASSERT_TRUE(velmora::test::runUntil([&] {
        QLocalSocket probe;
        probe.connectToServer(name);
        return probe.waitForConnected(100);
    }));
    ASSERT_EQ(laterStart(name, {QStringLiteral("velmora://request/7")}), Start::HandedOver);
    ASSERT_TRUE(velmora::test::runUntil([&] { return received.count() > 0; }));
    EXPECT_EQ(received.at(0).at(0).toString(), u"velmora://request/7");
}

// A running instance that cannot take another connection turns a start away, and the start knows
// its link was not taken.
TEST(InstanceChannel, AStartTheRunningInstanceTurnsAwayKnowsItsLinkWasNotTaken) {
    const QString name = freshName();
    InstanceChannel running(name, InstanceChannel::kernelPeerUser,
                            InstanceChannel::Limits{.maxConnections = 2, .linkMs = velmora::test::kPatienceMs});
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);
    const Connections full = connected(name, 2);
    EXPECT_EQ(laterStart(name, {QStringLiteral("velmora://request/5555")}), Start::NotTaken);
    EXPECT_EQ(received.count(), 0);
}

// Connections that trickle a byte now and then, never a whole link, once held every place of the
// running instance for good, and a later start's link went nowhere; so did connections that send a
// whole line of junk within each link limit. Each is dropped once it has handed over no whole link
// in time, or once its life is over, however often its bytes come, and the start gets through.
struct Holding {
    const char* name;
    QByteArray everyTick;
};

class ConnectionsHoldingPlaces : public testing::TestWithParam<Holding> {};

TEST_P(ConnectionsHoldingPlaces, AreDroppedSoALaterStartGetsThrough) {
    const QString name = freshName();
    InstanceChannel running(name, InstanceChannel::kernelPeerUser,
                            InstanceChannel::Limits{.maxConnections = 4, .linkMs = 300, .lifeMs = 1000, .watchMs = 50});
    ASSERT_EQ(running.handOver({}), Start::Runs);
    QSignalSpy received(&running, &InstanceChannel::urlReceived);

    const Connections holders = connected(name, 4);
    // Far more often than the link limit.
    QTimer sending;
    QObject::connect(&sending, &QTimer::timeout, [&] {
        for (const auto& socket : holders) {
            if (socket->state() == QLocalSocket::ConnectedState) {
                socket->write(GetParam().everyTick);
                socket->flush();
            }
        }
    });
    sending.start(50);
    ASSERT_TRUE(allClosed(holders));
    sending.stop();
    ASSERT_EQ(laterStart(name, {QStringLiteral("velmora://request/5555")}), Start::HandedOver);
    // Junk lines are links to the channel, opened as any other would be; the start's comes among them.
    EXPECT_TRUE(velmora::test::runUntil([&] {
        return std::any_of(received.begin(), received.end(), [](const QList<QVariant>& url) {
            return url.at(0).toString() == u"velmora://request/5555";
        });
    }));
}

INSTANTIATE_TEST_SUITE_P(InstanceChannel, ConnectionsHoldingPlaces,
                         testing::Values(Holding{"TricklingBytes", "v"},
                                         Holding{"SendingJunkLines", QByteArray(1000, 'j') + '\n'}),
                         [](const auto& info) { return std::string(info.param.name); });
