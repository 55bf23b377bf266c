/*
 * Wraps the benchmark library's setup and teardown: startBenchmarks must come first, and
 * runBenchmarks comes last because it also shuts the library down.
 */
#include "support/BenchmarkRun.h"

#include "app/LargeBuffers.h"

#include <benchmark/benchmark.h>

namespace velmora::bench {

bool startBenchmarks(int& argc, char** argv) {
    app::returnLargeBuffersWhenFreed();
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

void runBenchmarks(benchmark::BenchmarkReporter& reporter) {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace velmora::bench
