/*
 * Prepares the environments that benchmarked programs start in, times them by a line they print,
 * and reads their memory from Linux's /proc. A memory figure is built in layers: parent links give
 * the tree below one pid, each process in it adds its proportional set size, and the sum is
 * sampled until it holds steady. Nothing is kept between calls, so each reading walks /proc
 * afresh, and the root process must still be running for its pid to mean anything.
 */
#include "ProcessFigures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "support/Options.h"

#include <algorithm>
#include <deque>
#include <map>

namespace velmora::bench {

QProcessEnvironment freshEnvironment(const QTemporaryDir& home) {
    QDir(home.path()).mkpath(QStringLiteral("run"));
    // Qt expects the runtime folder to be open to its owner alone and complains about wider
    // permissions.
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    // Flags already set by the caller win: then neither variable is touched, the sandbox one
    // included.
    if (!env.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"))) {
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --ignore-gpu-blocklist"));
    }
    return env;
}

QProcessEnvironment serviceEnvironment(const QTemporaryDir& home, const std::string& baseUrl) {
    QProcessEnvironment env = freshEnvironment(home);
    env.insert(QStringLiteral("VELMORA_BASE_URL"), QString::fromStdString(baseUrl));
    env.insert(QStringLiteral("VELMORA_MAP_STYLE"), QStringLiteral("http://127.0.0.1:9/style.json"));
    env.insert(QStringLiteral("VELMORA_MAP_STYLE_DARK"), QStringLiteral("http://127.0.0.1:9/style-dark.json"));
    return env;
}

std::optional<double> timeToLine(QProcess& process, const QString& program, const QStringList& arguments,
                                 const QByteArray& line, int limitMs) {
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Only standard output is searched for the line, so the program's diagnostics are discarded.
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    while (clock.elapsed() < limitMs) {
        // Lines already buffered are used up before waiting again, because the wait below reports
        // only newly arrived data.
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == line)
                return clock.nsecsElapsed() / 1e6;
        }
        if (!process.waitForReadyRead(int(limitMs - clock.elapsed())))
            return std::nullopt;
    }
    return std::nullopt;
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // A program that ignores the polite request for ten seconds is killed, and the second wait
    // reaps it.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

namespace {

// Parent of every process, from /proc/<pid>/stat (the name in parentheses may hold spaces).
std::multimap<qint64, qint64> children() {
    std::multimap<qint64, qint64> tree;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // Cutting after the last ')' keeps spaces in the name from shifting the fields: "12 (a b)
        // S 7 ..." leaves "S 7 ...", so field 1 is the parent, 7.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            tree.emplace(fields.at(1).toLongLong(), pid);
    }
    return tree;
}

double pssMiB(qint64 pid) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    // Read whole: the file says it is empty, so reading it line by line would end at once.
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QByteArray row = line.simplified();
        // The value is in kB: "Pss: 2048 kB" gives 2.0 MiB. A process that ended or can't be read
        // counts as 0.
        if (row.startsWith("Pss:"))
            return row.split(' ').value(1).toDouble() / 1024;
    }
    return 0;
}

// The program's name, and for the web engine's helpers the kind of process each one is.
QString processName(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> arguments = file.readAll().split('\0');
    QString name = QString::fromLocal8Bit(arguments.value(0)).section(u'/', -1);
    for (const QByteArray& argument : arguments) {
        // The prefix is seven characters long, so "--type=renderer" adds " renderer" to the name.
        if (argument.startsWith("--type="))
            name += u' ' + QString::fromLatin1(argument.mid(7));
    }
    return name;
}

}  // namespace

std::vector<ProcessMemory> treeMemory(qint64 pid) {
    const std::multimap<qint64, qint64> tree = children();
    std::vector<ProcessMemory> processes;
    // Breadth first from the root, over one snapshot of the parent links: a process started after
    // the snapshot is not in this reading.
    std::deque<std::pair<qint64, int>> pending{{pid, 0}};
    while (!pending.empty()) {
        const auto [next, depth] = pending.front();
        pending.pop_front();
        processes.push_back({next, depth, processName(next), pssMiB(next)});
        const auto [first, last] = tree.equal_range(next);
        for (auto it = first; it != last; ++it)
            pending.emplace_back(it->second, depth + 1);
    }
    return processes;
}

double treeMemoryMiB(qint64 pid) {
    double total = 0;
    for (const ProcessMemory& process : treeMemory(pid))
        total += process.mib;
    return total;
}

double settledMiB(qint64 pid) {
    constexpr std::size_t kSamples = 6;
    std::deque<double> recent;
    for (int waited = 0; waited < 90000; waited += 500) {
        runFor(500);
        recent.push_back(treeMemoryMiB(pid));
        if (recent.size() > kSamples)
            recent.pop_front();
        const auto [low, high] = std::minmax_element(recent.begin(), recent.end());
        // Settled means six readings in a row within 2 % of their lowest: with a low of 200 MiB, a
        // high of 203 passes and 205 does not. If that never happens, the loop ends after 180
        // readings and the latest one is returned.
        if (recent.size() == kSamples && *high <= *low * 1.02)
            break;
    }
    return recent.back();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // An even count takes the upper of the two middle values, not their mean: of ten, the sixth
    // smallest.
    return values[values.size() / 2];
}

}  // namespace velmora::bench
