// mobtool table export and import of one kind of a mob as .ods and .xlsx against the
// CSV path: in the program (the table text or file made and read in memory) and as
// whole programs started in turns, and the import of 16 MiB of line feeds or commas.
// Prints the medians beside their targets: the command with a spreadsheet file at most
// 3 times the command with CSV and under 100 ms, a hostile table refused in under 0.5 s;
// "MISSED" where not.
#include "Demodata.h"
#include "Mobtable.h"

#include "Benchrun.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace vz;
using namespace vz::mobtool;

namespace {

const auto Median = vzbench::MedianOf;

// The wall time of argv, its exit status in *status; -1 when it could not run.
double RunMs(const std::vector<std::string>& argv, int* status = nullptr)
{
    const vzbench::TRunResult r = vzbench::RunProgram(argv);
    if (status)
        *status = r.Status;
    return r.Ms;
}

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

std::string PathOf(const char* name) { return (Dir().path() + "/" + name).toStdString(); }

// The demo mob 12 with every record filled from its own records, as a full mob is.
const TMobData& FullMob()
{
    static const std::unique_ptr<TMobData> doc = [] {
        auto d = MakeDemoMob(12);
        const auto fill = [](auto& recs, int n) {
            std::vector<int> used;
            for (int i = 1; i <= n; ++i)
                if (!recs[i].Name.IsEmpty())
                    used.push_back(i);
            for (int i = 1; i <= n && !used.empty(); ++i)
                if (recs[i].Name.IsEmpty())
                    recs[i] = recs[used[size_t(i) % used.size()]];
        };
        fill(d->Units, MaxUnits);
        fill(d->Weapons, MaxWeapons);
        fill(d->Formations, MaxFormations);
        return d;
    }();
    return *doc;
}

const char* FormatName(TTableFormat f)
{
    return f == TTableFormat::Csv ? "csv" : f == TTableFormat::Ods ? "ods" : "xlsx";
}

std::map<std::string, double>& Figures()
{
    static std::map<std::string, double> f;
    return f;
}

void Export(benchmark::State& state, TTableFormat format)
{
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QString error;
        const QByteArray bytes = TableToBytes(FullMob(), TRecordKind::Unit, format, &error);
        benchmark::DoNotOptimize(bytes.data());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(ms.back() / 1000.0);
        state.counters["bytes"] = double(bytes.size());
    }
    Figures()[std::string("in the program: export ") + FormatName(format)] = Median(ms);
}

void Import(benchmark::State& state, TTableFormat format)
{
    QString error;
    const QByteArray bytes = TableToBytes(FullMob(), TRecordKind::Unit, format, &error);
    std::vector<double> ms;
    for (auto _ : state) {
        auto doc = std::make_unique<TMobData>();
        const auto start = std::chrono::steady_clock::now();
        int changed = 0;
        if (!TableFromBytes(bytes, format, TRecordKind::Unit, *doc, &changed, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(ms.back() / 1000.0);
    }
    Figures()[std::string("in the program: import ") + FormatName(format)] = Median(ms);
}

void Program(benchmark::State& state, const char* verb, TTableFormat format)
{
    const std::string dir = Dir().path().toStdString();
    const std::string file = PathOf((std::string("full.") + FormatName(format)).c_str());
    std::vector<double> ms;
    for (auto _ : state) {
        int status = -1;
        const double t = std::string(verb) == "export"
            ? RunMs({VZ_BENCH_MOBTOOL, "table", "export", dir, "12", "units", "-o", file}, &status)
            : RunMs({VZ_BENCH_MOBTOOL, "table", "import", file, dir, "13", "units"}, &status);
        if (t < 0 || status != 0) {
            state.SkipWithError("mobtool failed");
            return;
        }
        ms.push_back(t);
        state.SetIterationTime(t / 1000.0);
    }
    Figures()[std::string("whole program: ") + verb + " " + FormatName(format)] = Median(ms);
}

void Hostile(benchmark::State& state, const char* name, char fill)
{
    const std::string file = PathOf(name);
    {
        QFile f(QString::fromStdString(file));
        f.open(QIODevice::WriteOnly);
        const QByteArray part(65536, fill);
        for (int i = 0; i < 256; ++i)
            f.write(part);
    }
    const std::string dir = Dir().path().toStdString();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t = RunMs({VZ_BENCH_MOBTOOL, "table", "import", file, dir, "13", "units"});
        ms.push_back(t);
        state.SetIterationTime(t / 1000.0);
    }
    Figures()[std::string("whole program: 16 MiB of ") + (fill == '\n' ? "line feeds" : "commas")] = Median(ms);
}

void BM_ExportCsv(benchmark::State& s) { Export(s, TTableFormat::Csv); }
void BM_ExportOds(benchmark::State& s) { Export(s, TTableFormat::Ods); }
void BM_ExportXlsx(benchmark::State& s) { Export(s, TTableFormat::Xlsx); }
void BM_ImportCsv(benchmark::State& s) { Import(s, TTableFormat::Csv); }
void BM_ImportOds(benchmark::State& s) { Import(s, TTableFormat::Ods); }
void BM_ImportXlsx(benchmark::State& s) { Import(s, TTableFormat::Xlsx); }
BENCHMARK(BM_ExportCsv)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportOds)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsx)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsv)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOds)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportXlsx)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ProgramExportCsv(benchmark::State& s) { Program(s, "export", TTableFormat::Csv); }
void BM_ProgramExportOds(benchmark::State& s) { Program(s, "export", TTableFormat::Ods); }
void BM_ProgramExportXlsx(benchmark::State& s) { Program(s, "export", TTableFormat::Xlsx); }
void BM_ProgramImportCsv(benchmark::State& s) { Program(s, "import", TTableFormat::Csv); }
void BM_ProgramImportOds(benchmark::State& s) { Program(s, "import", TTableFormat::Ods); }
void BM_ProgramImportXlsx(benchmark::State& s) { Program(s, "import", TTableFormat::Xlsx); }
BENCHMARK(BM_ProgramExportCsv)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramExportOds)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramExportXlsx)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramImportCsv)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramImportOds)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramImportXlsx)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HostileLineFeeds(benchmark::State& s) { Hostile(s, "lf.csv", '\n'); }
void BM_HostileCommas(benchmark::State& s) { Hostile(s, "commas.csv", ','); }
BENCHMARK(BM_HostileLineFeeds)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileCommas)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// One line: the figure, its ratio to the CSV path's, and where limit is given, the
// target and whether it was met.
void PrintRow(const std::string& name, const std::string& against, double limit)
{
    const auto& f = Figures();
    const double ms = f.count(name) ? f.at(name) : -1;
    const double base = !against.empty() && f.count(against) ? f.at(against) : -1;
    const double ratio = base > 0 && ms >= 0 ? ms / base : -1;
    std::printf("  %-38s %8.2f ms", name.c_str(), ms);
    if (!against.empty())
        std::printf("  %6.2f x CSV", ratio);
    else
        std::printf("  %12s", "");
    if (limit > 0) {
        const bool ok = ms >= 0 && ms < limit && (against.empty() || (ratio >= 0 && ratio <= 3.0));
        std::printf("   target < %.0f ms%s  %s", limit, against.empty() ? "" : ", <= 3 x CSV", ok ? "ok" : "MISSED");
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    const QString dir = Dir().path();
    if (!Dir().isValid() || !WriteDemo(dir).Ok) {
        std::fprintf(stderr, "cannot make the benchmark's files in %s\n", qPrintable(dir));
        return 1;
    }
    // Mob 12 full, mob 13 to import into; their tables in each format.
    QFile f(dir + "/mob12");
    if (!f.open(QIODevice::WriteOnly) || f.write(EncodeMob(FullMob())) != MobFileSize) {
        std::fprintf(stderr, "cannot write %s/mob12\n", qPrintable(dir));
        return 1;
    }
    f.close();
    QFile::copy(dir + "/mob12", dir + "/mob13");
    for (const char* fmt : {"csv", "ods", "xlsx"})
        RunMs({VZ_BENCH_MOBTOOL, "table", "export", dir.toStdString(), "12", "units", "-o",
               PathOf((std::string("full.") + fmt).c_str())});

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();

    // The targets are a user's: the command as run, start-up included. In the program
    // the CSV text is a string written in a tenth of a millisecond, which no zip file
    // of XML comes near; those figures are shown for what they tell.
    std::printf("\nmobtool table, the units of a full mob (249 records; medians):\n");
    for (const bool whole : {false, true})
        for (const char* verb : {"export ", "import "}) {
            const std::string where = whole ? "whole program: " : "in the program: ";
            const std::string csv = where + verb + "csv";
            PrintRow(csv, {}, 0);
            for (const char* fmt : {"ods", "xlsx"})
                PrintRow(where + verb + fmt, csv, whole ? 100 : 0);
        }
    for (const char* n : {"whole program: 16 MiB of line feeds", "whole program: 16 MiB of commas"})
        PrintRow(n, {}, 500);
    benchmark::Shutdown();
    return 0;
}
