// Start-up of the real client signed in (its token kept by an earlier sign-in) to the first frame of
// its home map as the map page drew it, against the stand-in on loopback, beside a bare web view whose
// page starts the map library with the client's first style and says when it drew; alternating, each
// started as a program of its own; prints the medians and the ratio.
//   velmora_signed_in_startup_bench [RUNS]
// under a display and a session bus with an unlocked keyring:
//   cmake --build --preset default --target bench_startup_signed_in
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "KeptToken.h"
#include "ProcessFigures.h"
#include "TimedStarts.h"
#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

using namespace velmora::bench;
using velmora::standin::testing::ServiceClient;
using velmora::standin::testing::StandinProcess;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    StandinProcess standin;
    ServiceClient driver(standin.baseUrl());
    driver.signIn("driver", standin.secret());
    if (!driver.token() || !keepToken(*driver.token())) {
        std::fprintf(stderr, "the keyring took no token: run under a session bus with an unlocked keyring\n");
        return 1;
    }

    QTemporaryDir home;
    const QProcessEnvironment env = serviceEnvironment(home, standin.baseUrl());

    StartedProgram client{
        "client", QStringLiteral(VELMORA_CLIENT), {QStringLiteral("--exit-after-map-drawn")}, "map drawn"};
    StartedProgram bare{"bare web view with the map library",
                        QStringLiteral(VELMORA_BARE_WEB),
                        {QStringLiteral("--page"), QStringLiteral(VELMORA_MAP_LIBRARY_PAGE)},
                        "first frame"};
    StartedProgram* const programs[] = {&client, &bare};
    if (!timeStarts(programs, env, runs))
        return 1;

    const double clientMs = median(client.startMs);
    const double bareMs = median(bare.startMs);
    std::printf(
        "start to the drawn map, median of %d: client (signed in) %.1f ms, bare web view with the map library "
        "%.1f ms\n",
        runs, clientMs, bareMs);
    std::printf("ratio: client / bare web view with the map library %.2f\n", clientMs / bareMs);
    return 0;
}
