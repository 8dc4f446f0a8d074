// Speed of the mob codec, as a figure beside its yardstick: memcpy of one
// 44,500-byte image, measured in the same run. The ratio is printed after the
// table. It has no target: the codec is a plain walk of the field tables and a
// small part of opening a mob, whose own benchmark carries the target.
#include "Mobcodec.h"
#include "Mobcsv.h"
#include "Mobdoc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>

using namespace vz;

namespace {

QByteArray SampleImage()
{
    std::mt19937 rng(42);
    QByteArray img(MobFileSize, '\0');
    for (char& c : img)
        c = char(rng() & 0xFF);
    auto doc = std::make_unique<TMobData>();
    DecodeMob(img, *doc);
    return EncodeMob(*doc); // well-formed names
}

const QByteArray& Image()
{
    static const QByteArray img = SampleImage();
    return img;
}

void BM_Memcpy(benchmark::State& state)
{
    const QByteArray& src = Image();
    std::vector<char> dst(MobFileSize);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.constData(), MobFileSize);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * MobFileSize);
}
BENCHMARK(BM_Memcpy)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Decode(benchmark::State& state)
{
    auto doc = std::make_unique<TMobData>();
    for (auto _ : state) {
        DecodeMob(Image(), *doc);
        benchmark::DoNotOptimize(doc.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * MobFileSize);
}
BENCHMARK(BM_Decode)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Encode(benchmark::State& state)
{
    auto doc = std::make_unique<TMobData>();
    DecodeMob(Image(), *doc);
    for (auto _ : state) {
        QByteArray out = EncodeMob(*doc);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * MobFileSize);
}
BENCHMARK(BM_Encode)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DecodeEncode(benchmark::State& state)
{
    auto doc = std::make_unique<TMobData>();
    for (auto _ : state) {
        DecodeMob(Image(), *doc);
        QByteArray out = EncodeMob(*doc);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * MobFileSize);
}
BENCHMARK(BM_DecodeEncode)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FileReadWrite(benchmark::State& state)
{
    QTemporaryDir dir;
    auto doc = std::make_unique<TMobData>();
    DecodeMob(Image(), *doc);
    WriteMobFile(*doc, 5, dir.path());
    for (auto _ : state) {
        if (!ReadMobFile(*doc, 5, dir.path()).Ok || !WriteMobFile(*doc, 5, dir.path()).Ok) {
            state.SkipWithError("file read or write failed");
            break;
        }
    }
}
BENCHMARK(BM_FileReadWrite);

// The same with the write checked as the document's Save checks it: the file's
// identity read first, and compared again right before the rename.
void BM_FileReadWriteChecked(benchmark::State& state)
{
    QTemporaryDir dir;
    auto doc = std::make_unique<TMobData>();
    DecodeMob(Image(), *doc);
    WriteMobFile(*doc, 5, dir.path());
    for (auto _ : state) {
        TFileIdentity read;
        if (!ReadMobFile(*doc, 5, dir.path(), {}, &read).Ok || !WriteMobFile(*doc, 5, dir.path(), {}, &read).Ok) {
            state.SkipWithError("file read or checked write failed");
            break;
        }
    }
}
BENCHMARK(BM_FileReadWriteChecked);

void BM_CsvExport(benchmark::State& state)
{
    QTemporaryDir dir;
    auto doc = std::make_unique<TMobData>();
    DecodeMob(Image(), *doc);
    for (auto _ : state) {
        if (!WriteMobCsv(*doc, 5, dir.path()).Ok) {
            state.SkipWithError("CSV export failed");
            break;
        }
    }
}
BENCHMARK(BM_CsvExport);

// Keeps the time per iteration of every benchmark for the ratio: the median of
// the repetitions where there are several (the machine may be busy).
class TRecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || (r.run_type == Run::RT_Iteration && !times_.count(r.run_name.function_name)))
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto copy = reporter.times_.find("BM_Memcpy");
    // Both medians of five runs.
    const auto both = reporter.times_.find("BM_DecodeEncode");
    if (copy != reporter.times_.end() && both != reporter.times_.end() && copy->second > 0) {
        const double ratio = both->second / copy->second;
        std::printf("decode + encode: %.1f us; memcpy: %.2f us; ratio %.1f (a figure, no target: the former "
                    "10 x memcpy target is retired)\n",
                    both->second / 1000.0, copy->second / 1000.0, ratio);
    }
    return 0;
}
