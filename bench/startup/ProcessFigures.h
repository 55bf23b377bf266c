#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace velmora::bench {

// This environment with the desktop's folders (configuration, data, cache, runtime) moved under
// `home`, so a client started in it finds no saved state and no other instance to hand over to.
QProcessEnvironment freshEnvironment(const QTemporaryDir& home);

// A fresh environment whose client calls the service at `baseUrl` and finds the streets' style at a
// loopback address where nothing listens: its page draws its own plain style, the one the bare web
// view's page draws, and no run waits on the machine's network.
QProcessEnvironment serviceEnvironment(const QTemporaryDir& home, const std::string& baseUrl);

// Starts the program and waits for it to write `line`: the milliseconds from the start, or none
// when it ended or took longer than `limitMs` first. The process keeps running afterwards.
std::optional<double> timeToLine(QProcess& process, const QString& program, const QStringList& arguments,
                                 const QByteArray& line, int limitMs = 60000);

// Ends the process and waits for it.
void stop(QProcess& process);

// One process of a tree: its program's name (with the web engine's kind of process, "renderer",
// "gpu-process") and its proportional set size in MiB.
struct ProcessMemory {
    qint64 pid = 0;
    int depth = 0;  // 0 for the process itself, 1 for its children and so on
    QString name;
    double mib = 0;
};

// The process and every process under it (the web engine's own), the process itself first.
std::vector<ProcessMemory> treeMemory(qint64 pid);

// The proportional set size of the process and every process under it, in MiB: shared pages count
// once in all, not once in each.
double treeMemoryMiB(qint64 pid);

// The tree's memory once it changes by no more than 2 % over three seconds: the page loaded, the
// first answers in, the caches filled. The event loop runs meanwhile.
double settledMiB(qint64 pid);

double median(std::vector<double> values);

}  // namespace velmora::bench
