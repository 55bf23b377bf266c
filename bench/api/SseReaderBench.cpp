// How fast the events-stream framer goes through a long stream, against a plain split of the
// same bytes into lines, measured in the same run.
#include "api/SseReader.h"
#include "support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include <QList>

#include <algorithm>
#include <iostream>
#include <map>

namespace {

constexpr int kEvents = 10'000;
constexpr qsizetype kChunkSize = 1460;  // one TCP segment on a typical link

// A stream like the service's: mostly one-line JSON events, some spread over two data lines,
// some keep-alive comments and named events between them.
QByteArray makeStream() {
    QByteArray stream;
    for (int i = 0; i < kEvents; ++i) {
        const QByteArray id = QByteArray::number(100'000 + i);
        if (i % 10 == 0)
            stream += ": keep-alive\n\n";
        if (i % 7 == 0)
            stream += "event: update\nid: " + id + "\ndata: {\"type\":\"response.status\",\ndata: \"requestId\":" + id +
                      ",\"status\":\"chosen\"}\n\n";
        else
            stream += "data: {\"type\":\"track.point\",\"requestId\":" + id + "}\n\n";
    }
    return stream;
}

QList<QByteArrayView> chunksOf(const QByteArray& stream) {
    QList<QByteArrayView> chunks;
    for (qsizetype pos = 0; pos < stream.size(); pos += kChunkSize)
        chunks.append(QByteArrayView(stream).sliced(pos, std::min(kChunkSize, stream.size() - pos)));
    return chunks;
}

const QByteArray& stream() {
    static const QByteArray bytes = makeStream();
    return bytes;
}

// Framing alone, and framing with the decoding of every event into its record.
template <auto read>
void reader(benchmark::State& state) {
    const QList<QByteArrayView> chunks = chunksOf(stream());
    for (auto _ : state) {
        velmora::api::SseReader reader;
        qsizetype events = 0;
        for (QByteArrayView chunk : chunks)
            events += (reader.*read)(chunk).size();
        if (events != kEvents)
            state.SkipWithError("the reader lost events");
        benchmark::DoNotOptimize(events);
    }
    state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}

// The floor of a framer: the same chunks cut into lines as they arrive, the part of a line that
// ends in the next chunk carried over. (A split of the whole stream at once allocated one list of over
// a mebibyte, which the client's allocator rule maps afresh at every run: a floor 3.5 to 8 times too
// slow.)
void lineSplit(benchmark::State& state) {
    const QList<QByteArrayView> chunks = chunksOf(stream());
    for (auto _ : state) {
        QByteArray carried;
        qsizetype lines = 0;
        for (QByteArrayView chunk : chunks) {
            carried += chunk;
            const QList<QByteArray> split = carried.split('\n');
            lines += split.size() - 1;
            carried = split.last();
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}

// On a busy machine the other programs only ever add time, so the ratios are of processor time
// (a reader that waits for nothing) and, with --benchmark_repetitions, of the fastest repetition.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(lineSplit)->Name("LineSplit")->ComputeStatistics("min", fastest);
BENCHMARK(reader<&velmora::api::SseReader::feed>)->Name("SseReader::feed")->ComputeStatistics("min", fastest);
BENCHMARK(reader<&velmora::api::SseReader::events>)->Name("SseReader::events")->ComputeStatistics("min", fastest);

// Prints the usual table, then how many times each reading takes the time of the line split.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                fastest_[name] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration)
                cpuTime_[name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!fastest_.empty())
            cpuTime_ = fastest_;
        const auto baseline = cpuTime_.find("LineSplit");
        if (baseline == cpuTime_.end())
            return;
        for (const auto& [name, time] : cpuTime_)
            if (name != baseline->first)
                GetOutputStream() << name << " / LineSplit processor time ratio: " << time / baseline->second << '\n';
    }

private:
    std::map<std::string, double> cpuTime_;
    std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!velmora::bench::startBenchmarks(argc, argv))
        return 1;
    RatioReporter reporter;
    velmora::bench::runBenchmarks(reporter);
    return 0;
}
