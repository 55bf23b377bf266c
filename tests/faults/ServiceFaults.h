#pragma once

#include "support/Answer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velmora::test {

// One way the service or the connection to it can fail. None as the answer: nothing listens.
struct Fault {
    const char* name;
    std::optional<Answer> answer;
    bool isAnswer = false;                      // a complete HTTP answer (of some status), not a broken exchange
    int status = 0;                             // the status the caller sees: 0 for no usable answer
    QString message = {};                       // the text the user is shown
    bool meansNone = false;                     // a body an optional result reads as none
    bool slow = false;                          // it fails by taking longer than the whole-request limit
    QString error = QStringLiteral("network");  // the error code of a failure without a status
    bool withheld = false;                      // Qt loses its status with the connection, unless asked again
};

void PrintTo(const Fault& fault, std::ostream* os);

// The whole-request limit the slow faults run under: they answer long after it. Every other fault
// fails at once, and runs under a limit no loaded machine reaches, so that a call answered in time
// (the one after the fault, say) is never read as a timeout.
inline constexpr int kFaultWholeRequestMs = 150;
inline constexpr int kPatientWholeRequestMs = 30000;
int wholeRequestMs(const Fault& fault);

// Every fault of a single exchange, from a refused connection to a JSON body of the wrong shape.
QList<Fault> exchangeFaults();
// The same bar the refused connection, for a client whose service is always there.
QList<Fault> answeredFaults();

// Answers no service should send, each of a kind that once took the client down or filled its memory:
// bodies past the size limit or without end, a document nested past the depth limit around a number too
// large for the fast reader.
QByteArray deepDocument();
QByteArray oversizedBody();

}  // namespace velmora::test
