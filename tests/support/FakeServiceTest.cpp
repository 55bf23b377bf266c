/*
 * Plays scripted answers from a FakeService and checks what a client gets over real loopback
 * connections. Service and client share one thread and its event loop, so waits go through
 * runUntil, which lets both sides run. Tests script the service first, then send through Qt's
 * network manager and compare the parsed reply or the recorded request; where the exact bytes or
 * the end of the connection matter, a bare QTcpSocket takes the manager's place.
 */
#include "support/EventLoop.h"
#include "support/FakeService.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

using velmora::test::Answer;
using velmora::test::FakeService;
using velmora::test::runUntil;

namespace {

struct Received {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

class FakeServiceTest : public testing::Test {
protected:
    // Sends one request and spins the loop until its reply is finished. The target is passed
    // already percent-encoded, and a content type is set only for a body.
    Received exchange(const QByteArray& method, const QByteArray& target, const QByteArray& body = {}) {
        QNetworkRequest request(QUrl(service.baseUrl() + QString::fromLatin1(target)));
        request.setRawHeader("X-Probe", "1");
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
        runUntil([&] { return reply->isFinished(); });
        // Without a status line the attribute is an invalid QVariant, which toInt() turns into 0.
        return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->rawHeader("Content-Type"), reply->readAll()};
    }

    // Declared before the network manager, so destroyed after it: the client's connections go
    // while the service still exists.
    FakeService service;
    QNetworkAccessManager network;
};

TEST_F(FakeServiceTest, RecordsEachRequestAsSent) {
    service.enqueue(Answer::json(201, "{}"));
    exchange("PUT", "/api/x%20y?k=a+b&z=%D0%96", R"({"a":1})");

    ASSERT_EQ(service.requests().size(), 1);
    const auto& request = service.requests().first();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.target, "/api/x%20y?k=a+b&z=%D0%96");
    EXPECT_EQ(request.path(), "/api/x%20y");
    EXPECT_EQ(request.query(), "k=a+b&z=%D0%96");
    EXPECT_EQ(request.header("x-probe"), "1");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.body, R"({"a":1})");
}

// The routed requests take nothing from the queue: "first" and "second" go to the two /api/other
// requests around the first /api/me, and the third finds the queue empty and gets the 404. The
// route matches without the query and is not used up by its first request.
TEST_F(FakeServiceTest, AnswersRoutesThenQueueThenFallback) {
    service.route("GET", "/api/me", Answer::json(200, "me"));
    service.enqueue(Answer::json(200, "first"));
    service.enqueue(Answer::json(200, "second"));

    EXPECT_EQ(exchange("GET", "/api/other").body, "first");
    EXPECT_EQ(exchange("GET", "/api/me?x=1").body, "me");
    EXPECT_EQ(exchange("GET", "/api/other").body, "second");
    EXPECT_EQ(exchange("GET", "/api/me").body, "me");
    EXPECT_EQ(exchange("GET", "/api/other").status, 404);
}

struct PlayCase {
    const char* name;
    Answer answer;
    QNetworkReply::NetworkError error;
    QByteArray body;
};

// GoogleTest finds this by argument-dependent lookup and prints a case's name instead of its raw
// bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class FakeServicePlay : public FakeServiceTest, public testing::WithParamInterface<PlayCase> {};

// As the fallback, the script answers every request, so a client that sends again after a dropped
// connection meets the same answer; a queued one would be gone after the first. The body is
// compared only where the exchange should succeed.
TEST_P(FakeServicePlay, DeliversTheScriptedBody) {
    service.setFallback(GetParam().answer);
    const Received received = exchange("GET", "/api/x");
    EXPECT_EQ(received.error, GetParam().error);
    if (GetParam().error == QNetworkReply::NoError) {
        EXPECT_EQ(received.body, GetParam().body);
    }
}

// The bodies are what remains once the framing is taken off: chunks "ab", "c" and "d" read as
// "abcd". The event "a\nb" becomes two data lines ended by one blank line. The case names become
// part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FakeServicePlay,
    testing::Values(PlayCase{"Whole", Answer::text(200, "abc"), QNetworkReply::NoError, "abc"},
                    PlayCase{"Delayed", Answer::text(200, "abc").delayed(20), QNetworkReply::NoError, "abc"},
                    PlayCase{"Chunks", Answer(200).chunk("ab").chunk("c", 10).chunk("d"), QNetworkReply::NoError,
                             "abcd"},
                    PlayCase{"UntilClose", Answer(200).chunk("ab").chunk("c", 10).framing(Answer::Framing::UntilClose),
                             QNetworkReply::NoError, "abc"},
                    PlayCase{"HangUp", Answer::hangUp(), QNetworkReply::RemoteHostClosedError, {}},
                    PlayCase{"ResetMidBody", Answer::text(200, "ab").reset(), QNetworkReply::RemoteHostClosedError, {}},
                    PlayCase{"RawBytes", Answer::raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"),
                             QNetworkReply::NoError, "ok"},
                    PlayCase{"EventStream", Answer::eventStream().event("{}").event("a\nb", 10), QNetworkReply::NoError,
                             "data: {}\n\ndata: a\ndata: b\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Read off the raw socket: Qt's reply sometimes takes a body that was cut short for a finished one
// (of either framing, more often under load), so only the bytes on the wire tell that the rest never
// came.
TEST_F(FakeServiceTest, CutBodyEndsShortOfWhatItsHeadPromised) {
    struct Case {
        const char* name;
        Answer answer;
        QByteArray head;
        QByteArray end;
    };
    // The first sends two bytes under a length of 3; the second sends a whole chunk of two bytes
    // but no closing chunk of size zero.
    const Case cases[] = {
        {"length", Answer::text(200, "ab").cut(), "Content-Length: 3", "\r\n\r\nab"},
        {"chunked", Answer(200).chunk("ab").cut(), "Transfer-Encoding: chunked", "\r\n\r\n2\r\nab\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.setFallback(c.answer);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, service.port());
        // Succeeds before the service has run: the system completes the connection for a listening
        // socket, and the service accepts it once runUntil spins the loop.
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write("GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray bytes;
        ASSERT_TRUE(runUntil([&] {
            bytes += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        }));
        bytes += socket.readAll();
        EXPECT_TRUE(bytes.contains(c.head)) << bytes.toStdString();
        EXPECT_TRUE(bytes.endsWith(c.end)) << bytes.toStdString();
    }
}

// As a web server answers it: the GET's route, its head alone (the length its body would have), and the
// connection free for the next request; one the GET would cut is cut after the head.
TEST_F(FakeServiceTest, AHeadGetsItsGetsHeadAlone) {
    service.route("GET", "/api/me", Answer::json(401, "zq"));
    // The cut adds 5 to the promised length, hence 2 + 5 = 7 below.
    service.route("GET", "/api/cut", Answer::json(401, "zq").cut(5));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, service.port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    // Both requests go out at once on one connection. The second is answered only if the first
    // left the connection open, and its cut then closes it, which ends the wait below.
    socket.write(
        "HEAD /api/me HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
        "HEAD /api/cut HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray bytes;
    ASSERT_TRUE(runUntil([&] {
        bytes += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }));
    bytes += socket.readAll();
    ASSERT_EQ(bytes.count("HTTP/1.1 401"), 2) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Content-Length: 2\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Content-Length: 7\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("zq")) << bytes.toStdString();
}

TEST_F(FakeServiceTest, HeldStreamStaysOpenUntilTheClientLeaves) {
    service.setFallback(Answer::eventStream().event("1").keepOpen());
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(service.baseUrl() + "/api/events"))));
    ASSERT_TRUE(runUntil([&] { return reply->bytesAvailable() > 0; }));
    EXPECT_EQ(reply->rawHeader("Content-Type"), "text/event-stream");
    EXPECT_EQ(reply->readAll(), "data: 1\n\n");
    // An answer not kept open ends with the bytes of its last piece, written with them: what they
    // queued has run by now, the reply's end included.
    velmora::test::runQueued();
    EXPECT_FALSE(reply->isFinished());
    EXPECT_EQ(service.openConnections(), 1);

    // abort() closes the client's side; the service's count drops only after it has handled the
    // disconnect, hence the wait.
    reply->abort();
    EXPECT_TRUE(runUntil([&] { return service.openConnections() == 0; }));
}

}  // namespace
