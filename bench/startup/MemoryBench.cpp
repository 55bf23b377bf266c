// Memory of the real client signed in with the map tab shown, beside a bare Qt Quick window with one
// text and the same with a web view showing the map library alone; then the client's again after
// the soak's events have reached it for a while, against its figure after warm-up. Each figure is a
// whole process tree (the web engine's processes count, shared pages once), read once it has settled.
//   velmora_memory_bench [--soak-seconds S] [--users N]
// under a display and a session bus with an unlocked keyring: cmake --build --preset default --target bench_memory
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "KeptToken.h"
#include "ProcessFigures.h"
#include "soak/ScriptedLoad.h"
#include "standin/StandinProcess.h"
#include "support/Options.h"

using namespace velmora::bench;
using velmora::standin::testing::ServiceClient;
using velmora::standin::testing::StandinProcess;

namespace {

// Starts the program, waits for its line, and reads its settled memory; the process keeps running.
std::optional<double> settledAfter(QProcess& process, const QString& program, const QStringList& arguments,
                                   const QByteArray& line) {
    if (!timeToLine(process, program, arguments, line)) {
        std::fprintf(stderr, "%s did not say \"%s\"\n", qPrintable(program), line.constData());
        return std::nullopt;
    }
    return settledMiB(process.processId());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int soakSeconds = optionOr(argc, argv, "--soak-seconds", 600);
    const int users = optionOr(argc, argv, "--users", 50);

    StandinProcess standin(StandinProcess::Settings{.flags = {"--load-users", std::to_string(users)}});
    ServiceClient driver(standin.baseUrl());
    driver.signIn("load-driver-1", standin.secret());
    const std::int64_t tracked = ScriptedLoad::chosenRequest(driver, standin.baseUrl(), standin.secret());
    if (!keepToken(*driver.token())) {
        std::fprintf(stderr, "the keyring took no token: run under a session bus with an unlocked keyring\n");
        return 1;
    }

    QTemporaryDir home;
    const QProcessEnvironment env = serviceEnvironment(home, standin.baseUrl());
    const auto measured = [&](const QString& program, const QStringList& arguments, const QByteArray& line) {
        QProcess process;
        process.setProcessEnvironment(env);
        const std::optional<double> mib = settledAfter(process, program, arguments, line);
        stop(process);
        return mib;
    };
    const std::optional<double> text =
        measured(QStringLiteral(VELMORA_BARE_TEXT), {QStringLiteral("--hold")}, "first frame");
    const std::optional<double> web = measured(
        QStringLiteral(VELMORA_BARE_WEB),
        {QStringLiteral("--hold"), QStringLiteral("--page"), QStringLiteral(VELMORA_MAP_LIBRARY_PAGE)}, "first frame");

    QProcess client;
    client.setProcessEnvironment(env);
    const std::optional<double> map =
        settledAfter(client, QStringLiteral(VELMORA_CLIENT), {QStringLiteral("--say-map-frame")}, "map frame");
    if (!text || !web || !map)
        return 1;
    std::printf(
        "memory, MiB: client with the map shown %.1f, bare Qt Quick window %.1f, bare web view with the map "
        "library %.1f\n",
        *map, *text, *web);
    std::printf("ratios: client / bare web view %.2f, client / bare window %.2f\n", *map / *web, *map / *text);
    std::fflush(stdout);

    const int warmUpMs = ScriptedLoad::warmUpMs(soakSeconds);
    ScriptedLoad load(
        {.baseUrl = standin.baseUrl(), .secret = standin.secret(), .users = users, .trackedRequest = tracked});
    runFor(warmUpMs);
    const double warm = treeMemoryMiB(client.processId());
    runFor(std::max(0, soakSeconds * 1000 - warmUpMs));
    const double end = treeMemoryMiB(client.processId());
    load.stop();
    std::printf(
        "under the soak's events for %d s: after warm-up %.1f MiB, at the end %.1f MiB, ratio %.3f; "
        "track points posted %d, stand-in failures %ld\n",
        soakSeconds, warm, end, end / warm, load.trackPointsPosted(), load.failures());
    stop(client);
    return 0;
}
