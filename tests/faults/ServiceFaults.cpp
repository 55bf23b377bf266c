/*
 * Builds the table of faults the parameterised suites replay against a fake service, each row
 * pairing what the service does with what the client must make of it. exchangeFaults is the one
 * source of rows, and answeredFaults filters it for suites that install the answer on a route. The
 * slow flag of a row also picks the time limit of the client under test, through wholeRequestMs,
 * so the answer and the limit have to be used together.
 */
#include "faults/ServiceFaults.h"

#include "api/CallLimits.h"
#include "strings/Strings.h"

#include <ostream>

namespace velmora::test {

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Fault;
// a failing case then prints its name, not the raw bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

// A slow row gets 150 ms, which its answer delayed by 20 * 150 = 3000 ms cannot meet.
int wholeRequestMs(const Fault& fault) { return fault.slow ? kFaultWholeRequestMs : kPatientWholeRequestMs; }

QByteArray deepDocument() {
    // As many brackets close as open, so the document is well formed: only its depth and the
    // thirty-digit number, too large for 64 bits, are out of the ordinary.
    constexpr qsizetype kLevels = 100000;
    return R"({"type":"x","junk":[123456789012345678901234567890,)" + QByteArray(kLevels, '[') +
           QByteArray(kLevels, ']') + "]}";
}

QByteArray oversizedBody() {
    // The two quotes take the body two bytes past the limit and make it a valid JSON string, so
    // size is what fails it first. It is built once, and the copies handed out share its data.
    static const QByteArray body = '"' + QByteArray(api::CallLimits{}.answerBytes, 'x') + '"';
    return body;
}

namespace {

// Qt holds a 401's or 407's status back until the whole body has come, and loses it with a connection
// that closes before: the service is asked again for what it answered.
Fault withheld(const char* name, int status, Answer answer) {
    // The row counts as an answer although its connection breaks, since the status is expected to
    // be recovered. The message is the generic one, "Ошибка 401" for 401, as the cut page never
    // closes its own message string.
    return {.name = name,
            .answer = std::move(answer),
            .isAnswer = true,
            .status = status,
            .message = QStringLiteral("Ошибка %1").arg(status),
            .withheld = true};
}

// The start of an error page of `bytes` bytes.
QByteArray pageStart(qsizetype bytes) { return R"({"error":"unauthorized","message":")" + QByteArray(bytes, 'x'); }

// A chunked body announces no total length, so this covers a cut the client cannot measure against
// a Content-Length.
Answer chunkedCutShort(int status) {
    return Answer(status).header("Content-Type", "application/json").chunk(pageStart(1000)).cut();
}

}  // namespace

QList<Fault> exchangeFaults() {
    const QString offline = Strings::get(QStringLiteral("common.offline"));
    const QString tooLarge = Strings::get(QStringLiteral("common.tooLarge"));
    // Sound and complete, so rows using it fail by how it is delivered; its first 12 bytes,
    // {"id":7,"dis, end inside a key.
    const QByteArray record = R"({"id":7,"displayName":"Ирина","version":"1"})";
    Answer trickle(200);
    trickle.header("Content-Type", "application/json");
    // The record is 49 bytes, as each Cyrillic letter takes two, so 49 pauses of 20 ms add up to
    // about 980 ms against the limit of 150.
    for (const char c : record)
        trickle.chunk(QByteArray(1, c), 20);  // never idle for long, yet far past the whole limit
    // Names become test name suffixes, so they must be unique and hold only letters, digits and
    // underscores. A row with isAnswer true and status 0 is a complete response with an unusable
    // body: a call that ignores bodies succeeds on it, others fail. An oversized 200 is no answer
    // even to those, while an oversized 401 keeps its status.
    return {
        {"Refused", std::nullopt, false, 0, offline},
        {"HungUpBeforeAnswering", Answer::hangUp(), false, 0, offline},
        {"ResetMidAnswer", Answer::json(200, record.left(12)).reset(), false, 0, offline},
        {"CutInsideTheBody", Answer::json(200, record.left(12)).cut(), false, 0, offline},
        {"SlowPastTheWholeLimit", Answer::json(200, record).delayed(20 * kFaultWholeRequestMs), false, 0, offline,
         false, true},
        {"TrickleOfBytes", trickle, false, 0, offline, false, true},
        {"NotHttp", Answer::raw("SSH-2.0-OpenSSH_9.2\r\n"), false, 0, offline},
        {"WrongContentType", Answer::text(200, record), true, 0, offline},
        {"NotJson", Answer::json(200, "<html>не JSON</html>"), true, 0, offline},
        {"WrongShape", Answer::json(200, R"([{"id":"seven"}])"), true, 0, offline},
        {"NullBody", Answer::json(200, "null"), true, 0, offline, true},
        {"DeepDocument", Answer::json(200, deepDocument()), true, 0, offline},
        {.name = "OverTheSizeLimit",
         .answer = Answer::json(200, oversizedBody()),
         .message = tooLarge,
         .error = QStringLiteral("too_large")},
        {"Unauthorized", Answer::json(401, R"({"error":"unauthorized","message":"Войдите снова"})"), true, 401,
         QStringLiteral("Войдите снова")},
        {"UnauthorizedBare", Answer(401), true, 401, QStringLiteral("Ошибка 401")},
        // Qt reads a 401's body only as far as its read-ahead, which a page of a proxy may pass.
        {"UnauthorizedWithALargePage", Answer::text(401, QByteArray(1000000, 'x'), "text/html"), true, 401,
         QStringLiteral("Ошибка 401")},
        {"UnauthorizedPastTheSizeLimit", Answer::json(401, oversizedBody()), true, 401, QStringLiteral("Ошибка 401")},
        withheld("UnauthorizedCutShort", 401, Answer::json(401, pageStart(1000)).cut(1000)),
        withheld("UnauthorizedLargeCutShort", 401, Answer::json(401, pageStart(500000)).cut(500000)),
        withheld("UnauthorizedChunkedCutShort", 401, chunkedCutShort(401)),
        withheld("UnauthorizedResetMidBody", 401, Answer::json(401, pageStart(1000)).reset()),
        withheld("ProxyAuthenticationCutShort", 407, Answer::json(407, pageStart(1000)).cut(1000)),
        withheld("ProxyAuthenticationChunkedCutShort", 407, chunkedCutShort(407)),
        {"ServerErrorCutShort", Answer::json(500, R"({"error":"internal")").cut(), true, 500,
         QStringLiteral("Ошибка 500")},
        {"ServerErrorWithBody", Answer::json(500, R"({"error":"internal","message":"Сбой сервиса"})"), true, 500,
         QStringLiteral("Сбой сервиса")},
        // A screen shows the message on its error line: a hundred thousand letters would hold it.
        {"ServerErrorWithAnEndlessMessage",
         Answer::json(500, R"({"error":"internal","message":")" + QByteArray(100000, 'w') + "\"}"), true, 500,
         QString(1999, u'w') + u'…'},
        {"ServerErrorBare", Answer(503), true, 503, QStringLiteral("Ошибка 503")},
        {"GatewayPage", Answer::text(502, "<html>Bad gateway</html>", "text/html"), true, 502,
         QStringLiteral("Ошибка 502")},
    };
}

QList<Fault> answeredFaults() {
    QList<Fault> faults = exchangeFaults();
    // Callers dereference the answer without a check, which holds only because rows without one
    // are dropped here.
    faults.removeIf([](const Fault& f) { return !f.answer; });
    return faults;
}

}  // namespace velmora::test
