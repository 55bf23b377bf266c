/*
 * Builds the script of one fake HTTP answer by setting fields; nothing is sent here. The static
 * functions choose a starting shape, and the chained builders add headers, timed pieces and a way
 * of ending. Some builders rest on others, so a later call can replace what an earlier one set.
 */
#include "support/Answer.h"

namespace velmora::test {

Answer Answer::json(int status, QByteArray body) { return text(status, std::move(body), "application/json"); }

Answer Answer::text(int status, QByteArray body, QByteArray contentType) {
    Answer answer(status);
    answer.header("Content-Type", std::move(contentType)).body(std::move(body));
    return answer;
}

Answer Answer::hangUp() {
    Answer answer;
    answer.hangUp_ = true;
    return answer;
}

Answer Answer::silence() {
    Answer answer;
    answer.silent_ = true;
    return answer;
}

Answer Answer::eventStream() {
    Answer answer(200);
    answer.header("Content-Type", "text/event-stream").framing(Framing::Chunked);
    return answer;
}

Answer Answer::raw(QByteArray bytes) {
    Answer answer;
    answer.raw_ = true;
    answer.pieces_ = {Piece{0, std::move(bytes)}};
    return answer;
}

Answer& Answer::header(QByteArray name, QByteArray value) {
    headers_.append({std::move(name), std::move(value)});
    return *this;
}

Answer& Answer::body(QByteArray bytes) {
    // Replaces any pieces added so far, while chunk() appends to them.
    pieces_ = {Piece{0, std::move(bytes)}};
    return *this;
}

Answer& Answer::chunk(QByteArray bytes, int afterMs) {
    // Only the default framing is switched, so an UntilClose chosen earlier stays.
    if (framing_ == Framing::Length)
        framing_ = Framing::Chunked;
    pieces_.append(Piece{afterMs, std::move(bytes)});
    return *this;
}

Answer& Answer::framing(Framing framing) {
    framing_ = framing;
    return *this;
}

Answer& Answer::delayed(int ms) {
    delayMs_ = ms;
    return *this;
}

Answer& Answer::event(QByteArrayView data, int afterMs) {
    QByteArray frame;
    // Each line of the data needs its own "data: " field, and a blank line ends the event: "a\nb"
    // becomes "data: a\ndata: b\n\n".
    for (const QByteArray& line : data.toByteArray().split('\n'))
        frame += "data: " + line + '\n';
    return chunk(frame + '\n', afterMs);
}

Answer& Answer::cut(qsizetype missing) {
    cut_ = true;
    missing_ = missing;
    return *this;
}

Answer& Answer::reset() {
    reset_ = true;
    // cut() runs with its default here, so a missing count set earlier goes back to 1; to keep
    // another count, call cut(n) after reset().
    return cut();
}

Answer& Answer::keepOpen() {
    keepOpen_ = true;
    return *this;
}

Answer& Answer::endless(QByteArray piece) {
    if (framing_ == Framing::Length)
        framing_ = Framing::Chunked;
    endless_ = std::move(piece);
    return keepOpen();
}

Answer& Answer::closeAfter() { return header("Connection", "close"); }

bool Answer::closesConnection() const {
    if (framing_ == Framing::UntilClose || cut_ || raw_)
        return true;
    // closeAfter() sets no flag and is recognised by its header, as is a "Connection: close" added
    // by hand. HTTP ignores case in both parts.
    return std::any_of(headers_.begin(), headers_.end(), [](const auto& h) {
        return h.first.compare("Connection", Qt::CaseInsensitive) == 0 &&
               h.second.compare("close", Qt::CaseInsensitive) == 0;
    });
}

}  // namespace velmora::test
