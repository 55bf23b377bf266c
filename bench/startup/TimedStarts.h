#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace velmora::bench {

// A program whose start is timed: from its start to the line it writes once its frame is on the screen.
struct StartedProgram {
    const char* name;
    QString program;
    QStringList arguments;
    QByteArray line;
    std::vector<double> startMs = {};
};

// One round unmeasured, so every program starts from a warm disk cache, then `rounds` rounds, each
// program started once a round in turn, so a change in the machine's load reaches each of them alike.
// False, with the program named on stderr, when one of them did not reach its line.
bool timeStarts(std::span<StartedProgram* const> programs, const QProcessEnvironment& env, int rounds);

}  // namespace velmora::bench
