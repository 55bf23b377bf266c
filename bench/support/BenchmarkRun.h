#pragma once

namespace benchmark {
class BenchmarkReporter;
}

namespace velmora::bench {

// Readies a benchmark program of the benchmark library to measure the client's code as the client
// runs it (its allocator rule first, before any thread starts) and reads its command line. False
// when the line holds an argument the library does not know, which it has already reported.
bool startBenchmarks(int& argc, char** argv);

// Runs the benchmarks the command line selected, each run passed to `reporter`.
void runBenchmarks(benchmark::BenchmarkReporter& reporter);

}  // namespace velmora::bench
