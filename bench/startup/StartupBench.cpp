// Start-up of the real client to its first frame of the sign-in screen, beside a bare Qt Quick
// window with one text, the same with the web engine initialised, and with a web view created,
// alternating, each started as a program of its own; prints the medians and the ratios.
//   velmora_startup_bench [RUNS]
// under a display and a session bus: cmake --build --preset default --target bench_startup
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "ProcessFigures.h"
#include "TimedStarts.h"

using namespace velmora::bench;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QTemporaryDir home;
    // Each run starts from the same nothing: no other instance to hand over to, no saved state.
    const QProcessEnvironment env = freshEnvironment(home);

    StartedProgram client{
        "client", QStringLiteral(VELMORA_CLIENT), {QStringLiteral("--exit-after-sign-in-frame")}, "sign-in frame"};
    StartedProgram text{"bare Qt Quick window", QStringLiteral(VELMORA_BARE_TEXT), {}, "first frame"};
    StartedProgram web{"with a web view", QStringLiteral(VELMORA_BARE_WEB), {}, "first frame"};
    StartedProgram engine{"with the web engine initialised", QStringLiteral(VELMORA_BARE_ENGINE), {}, "first frame"};
    StartedProgram* const programs[] = {&client, &text, &engine, &web};
    if (!timeStarts(programs, env, runs))
        return 1;

    const double clientMs = median(client.startMs);
    const double textMs = median(text.startMs);
    const double engineMs = median(engine.startMs);
    const double webMs = median(web.startMs);
    std::printf(
        "start to first frame, median of %d: client (sign-in) %.1f ms, bare Qt Quick window %.1f ms, "
        "with the web engine initialised %.1f ms, with a web view %.1f ms\n",
        runs, clientMs, textMs, engineMs, webMs);
    std::printf(
        "ratios: client / bare window %.2f, client / with a web view %.2f, web engine initialised / bare "
        "window %.2f, with a web view / bare window %.2f\n",
        clientMs / textMs, clientMs / webMs, engineMs / textMs, webMs / textMs);
    return 0;
}
