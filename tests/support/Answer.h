#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

namespace velmora::test {

// What the FakeService sends back for one request, as a script: an optional
// pause, the status line and headers, then the body as pieces (each after its
// own pause), then the end. Builders return *this so scripts read as one line:
//
//     Answer::json(200, R"({"id":1})")
//     Answer(200).header("Content-Type", "text/event-stream").chunk("data: 1\n\n").chunk("...", 50).cut()
//     Answer::hangUp()            // closes the connection instead of answering
//     Answer::eventStream().event(R"({"type":"connected"})").event("{...}", 20).keepOpen()
class Answer {
public:
    // How the end of the body is told to the client.
    enum class Framing {
        Length,     // Content-Length with the total of the pieces
        Chunked,    // Transfer-Encoding: chunked, one chunk per piece
        UntilClose  // no length; the body ends when the connection closes
    };

    struct Piece {
        int afterMs = 0;
        QByteArray bytes;
    };

    explicit Answer(int status = 200) : status_(status) {}

    static Answer json(int status, QByteArray body);
    static Answer text(int status, QByteArray body, QByteArray contentType = "text/plain; charset=utf-8");
    static Answer hangUp();               // the connection closes before any answer byte
    static Answer silence();              // no answer at all; the connection stays open
    static Answer eventStream();          // 200, "text/event-stream", chunked; add events and chunks
    static Answer raw(QByteArray bytes);  // these bytes instead of an HTTP answer, then the close

    Answer& header(QByteArray name, QByteArray value);
    Answer& body(QByteArray bytes);                    // the whole body, at once
    Answer& chunk(QByteArray bytes, int afterMs = 0);  // one more piece; switches to Chunked
    Answer& framing(Framing framing);
    Answer& delayed(int ms);                              // pause before the status line
    Answer& event(QByteArrayView data, int afterMs = 0);  // one server-sent event as a piece of its own
    // Drops the connection after the pieces, `missing` bytes short of the length stated (chunked: unfinished).
    Answer& cut(qsizetype missing = 1);
    Answer& reset();                    // as cut, but the connection is reset (RST) rather than closed in order
    Answer& keepOpen();                 // after the pieces, neither end nor close the body
    Answer& endless(QByteArray piece);  // after the pieces, `piece` again and again, as fast as it is read
    Answer& closeAfter();               // "Connection: close" and close once answered

    int status() const { return status_; }
    const QList<std::pair<QByteArray, QByteArray>>& headers() const { return headers_; }
    const QList<Piece>& pieces() const { return pieces_; }
    Framing framingKind() const { return framing_; }
    int delayMs() const { return delayMs_; }
    bool cutsBody() const { return cut_; }
    qsizetype missingBytes() const { return missing_; }
    bool resets() const { return reset_; }
    bool isRaw() const { return raw_; }
    bool staysOpen() const { return keepOpen_; }
    bool hangsUp() const { return hangUp_; }
    bool isSilent() const { return silent_; }
    const QByteArray& endlessPiece() const { return endless_; }
    bool closesConnection() const;

private:
    int status_;
    QList<std::pair<QByteArray, QByteArray>> headers_;
    QList<Piece> pieces_;
    Framing framing_ = Framing::Length;
    int delayMs_ = 0;
    bool cut_ = false;
    qsizetype missing_ = 0;
    bool reset_ = false;
    bool raw_ = false;
    bool keepOpen_ = false;
    bool hangUp_ = false;
    bool silent_ = false;
    QByteArray endless_;
};

}  // namespace velmora::test
