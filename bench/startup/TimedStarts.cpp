/*
 * Starts programs one after another and gathers how many milliseconds each took to write its
 * expected line. The warm-up and the measured rounds share one path, which appends to the
 * program's own startMs; the first failure ends the whole run, and times already gathered stay
 * there.
 */
#include "TimedStarts.h"

#include <QProcess>

#include <cstdio>

#include "ProcessFigures.h"

namespace velmora::bench {

namespace {

bool startOnce(StartedProgram& started, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    const std::optional<double> ms = timeToLine(process, started.program, started.arguments, started.line);
    // Ahead of the check, so a program that missed its line is stopped too.
    stop(process);
    if (!ms) {
        std::fprintf(stderr, "%s did not say \"%s\"\n", started.name, started.line.constData());
        return false;
    }
    started.startMs.push_back(*ms);
    return true;
}

bool startRound(std::span<StartedProgram* const> programs, const QProcessEnvironment& env) {
    for (StartedProgram* started : programs) {
        if (!startOnce(*started, env))
            return false;
    }
    return true;
}

}  // namespace

bool timeStarts(std::span<StartedProgram* const> programs, const QProcessEnvironment& env, int rounds) {
    if (!startRound(programs, env))
        return false;
    // Drops the warm-up times and any left by an earlier call: with `rounds` at 10, a program
    // listed once ends with 10 entries.
    for (StartedProgram* started : programs)
        started->startMs.clear();
    for (int i = 0; i < rounds; ++i) {
        if (!startRound(programs, env))
            return false;
    }
    return true;
}

}  // namespace velmora::bench
