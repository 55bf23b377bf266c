// How fast the events-stream framer goes through a long stream, against a plain split of the
// same bytes into lines, measured in the same run.
#include "api/SseReader.h"

#include <benchmark/benchmark.h>

#include <QList>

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

void lineSplit(benchmark::State& state) {
    for (auto _ : state) {
        const QList<QByteArray> lines = stream().split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
    state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(lineSplit)->Name("LineSplit");
BENCHMARK(reader<&velmora::api::SseReader::feed>)->Name("SseReader::feed");
BENCHMARK(reader<&velmora::api::SseReader::events>)->Name("SseReader::events");

// Prints the usual table, then how many times each reading takes the time of the line split.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                realTime_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto baseline = realTime_.find("LineSplit");
        if (baseline == realTime_.end())
            return;
        for (const auto& [name, time] : realTime_)
            if (name != baseline->first)
                GetOutputStream() << name << " / LineSplit time ratio: " << time / baseline->second << '\n';
    }

private:
    std::map<std::string, double> realTime_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
