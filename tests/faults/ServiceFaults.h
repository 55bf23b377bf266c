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
    bool isAnswer = false;   // a complete HTTP answer (of some status), not a broken exchange
    int status = 0;          // the status the caller sees: 0 for no usable answer
    QString message = {};    // the text the user is shown
    bool meansNone = false;  // a body an optional result reads as none
};

void PrintTo(const Fault& fault, std::ostream* os);

// The whole-request limit the faults run under: the slow fault answers long after it.
inline constexpr int kFaultWholeRequestMs = 150;

// Every fault of a single exchange, from a refused connection to a JSON body of the wrong shape.
QList<Fault> exchangeFaults();
// The same bar the refused connection, for a client whose service is always there.
QList<Fault> answeredFaults();

}  // namespace velmora::test
