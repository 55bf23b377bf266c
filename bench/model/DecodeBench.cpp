// Decoding a full inbox and a full user, against bare parses of the same text (simdjson's DOM, which
// the decoder reads from, and nlohmann's) as the baselines.

#include "ModelSamples.h"
#include "support/BenchmarkRun.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

using namespace velmora::model;

namespace {

const QByteArray& inboxText() {
    static const QByteArray text = [] {
        QList<InboxItem> inbox;
        for (qint64 id = 1; id <= 100; ++id)
            inbox.append(samples::inboxItem(id));
        return encode(inbox);
    }();
    return text;
}

// The sample repeats its texts from request to request, which the decoder's sharing of repeated
// texts profits from; here every person, vehicle and free text differs, as in a city's inbox.
void makeTextsDistinct(VehicleDto& vehicle, const QString& tag) {
    vehicle.make += tag;
    vehicle.model += tag;
    vehicle.color += tag;
    vehicle.plate += tag;
}

void makeTextsDistinct(ResponseDto& response, const QString& tag) {
    response.helper.displayName += tag;
    response.helper.avatarUrl = *response.helper.avatarUrl + tag;
    makeTextsDistinct(*response.helper.vehicle, tag);
    response.comment = *response.comment + tag;
}

const QByteArray& distinctInboxText() {
    static const QByteArray text = [] {
        QList<InboxItem> inbox;
        for (qint64 id = 1; id <= 100; ++id) {
            InboxItem item = samples::inboxItem(id);
            RequestDto& request = item.request;
            const QString tag = QStringLiteral(" %1").arg(id);
            request.description += tag;
            request.requesterName += tag;
            makeTextsDistinct(request.vehicle, tag);
            for (qsizetype i = 0; i < request.responses.size(); ++i)
                makeTextsDistinct(request.responses[i], tag + QString::number(i));
            makeTextsDistinct(*request.chosen, tag + QStringLiteral("c"));
            makeTextsDistinct(*request.myResponse, tag + QStringLiteral("m"));
            inbox.append(std::move(item));
        }
        return encode(inbox);
    }();
    return text;
}

const QByteArray& meText() {
    static const QByteArray text = encode(samples::me());
    return text;
}

template <class T>
void decodeIt(benchmark::State& state, const QByteArray& text) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decode<T>(text));
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
}

void parseIt(benchmark::State& state, const QByteArray& text) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(text.begin(), text.end()));
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
}

void simdParseIt(benchmark::State& state, const QByteArray& text) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        benchmark::DoNotOptimize(parser.parse(text.constData(), std::size_t(text.size())).get(root));
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
}

// An error body whose details hold `keys` members, as a hostile service may send it.
QByteArray manyDetailsText(int keys) {
    QByteArray text = R"({"error":"e","message":"m","details":{)";
    for (int i = 0; i < keys; ++i)
        text += (i ? ",\"k" : "\"k") + QByteArray::number(i) + R"(":"v")";
    return text + "}}";
}

// Decoding time against the number of keys, with its fitted complexity: an index finds each key, so
// its work grows as the document does (never N squared). Past about 20 000 keys the map's list (48
// bytes a key) and then its index are mappings of their own, new at each decode, whose pages this
// machine charges at their first touch even when they are faulted in at once.
void BM_DecodeManyDetails(benchmark::State& state) {
    const QByteArray text = manyDetailsText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(decode<ErrorPayload>(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
}

void BM_SimdParseManyDetails(benchmark::State& state) { simdParseIt(state, manyDetailsText(int(state.range(0)))); }

// Writing such a payload back, with its fitted complexity: each key is appended as it stands, so it
// grows as the map does (a search for an equal key at each one made it N squared, minutes at 100 000).
void BM_EncodeManyDetails(benchmark::State& state) {
    const auto payload = decode<ErrorPayload>(manyDetailsText(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(encode(payload));
    state.SetComplexityN(state.range(0));
}

void BM_DecodeInbox(benchmark::State& state) { decodeIt<QList<InboxItem>>(state, inboxText()); }
void BM_ParseInbox(benchmark::State& state) { parseIt(state, inboxText()); }
void BM_SimdParseInbox(benchmark::State& state) { simdParseIt(state, inboxText()); }
void BM_DecodeDistinctInbox(benchmark::State& state) { decodeIt<QList<InboxItem>>(state, distinctInboxText()); }
void BM_SimdParseDistinctInbox(benchmark::State& state) { simdParseIt(state, distinctInboxText()); }
void BM_DecodeMe(benchmark::State& state) { decodeIt<Me>(state, meText()); }
void BM_ParseMe(benchmark::State& state) { parseIt(state, meText()); }
void BM_SimdParseMe(benchmark::State& state) { simdParseIt(state, meText()); }

BENCHMARK(BM_DecodeInbox);
BENCHMARK(BM_ParseInbox);
BENCHMARK(BM_SimdParseInbox);
BENCHMARK(BM_DecodeDistinctInbox);
BENCHMARK(BM_SimdParseDistinctInbox);
BENCHMARK(BM_DecodeMe);
BENCHMARK(BM_ParseMe);
BENCHMARK(BM_SimdParseMe);
BENCHMARK(BM_DecodeManyDetails)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();
BENCHMARK(BM_SimdParseManyDetails)->Arg(100000);
BENCHMARK(BM_EncodeManyDetails)->RangeMultiplier(2)->Range(12500, 100000)->Complexity();

// Passes every run on to the console and keeps the least processor time per iteration of each
// benchmark for the ratios: with --benchmark_repetitions, a run slowed by a busy machine drops out.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const auto [slot, first] = times_.try_emplace(run.run_name.str(), run.GetAdjustedCPUTime());
            if (!first)
                slot->second = std::min(slot->second, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char* label, const std::string& ours, const std::string& baseline,
                    const char* baselineName) const {
        const auto o = times_.find(ours);
        const auto b = times_.find(baseline);
        if (o != times_.end() && b != times_.end() && b->second > 0)
            std::printf("%s: decode / bare %s parse = %.2f\n", label, baselineName, o->second / b->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    if (!velmora::bench::startBenchmarks(argc, argv))
        return 1;
    std::printf("inbox: %lld bytes, user: %lld bytes\n", static_cast<long long>(inboxText().size()),
                static_cast<long long>(meText().size()));
    RatioReporter reporter;
    velmora::bench::runBenchmarks(reporter);
    reporter.printRatio("inbox of 100", "BM_DecodeInbox", "BM_SimdParseInbox", "simdjson");
    reporter.printRatio("inbox of 100", "BM_DecodeInbox", "BM_ParseInbox", "nlohmann");
    reporter.printRatio("inbox of 100, distinct texts", "BM_DecodeDistinctInbox", "BM_SimdParseDistinctInbox",
                        "simdjson");
    reporter.printRatio("user", "BM_DecodeMe", "BM_SimdParseMe", "simdjson");
    reporter.printRatio("user", "BM_DecodeMe", "BM_ParseMe", "nlohmann");
    reporter.printRatio("details of 100 000 keys", "BM_DecodeManyDetails/100000", "BM_SimdParseManyDetails/100000",
                        "simdjson");
    return 0;
}
