// mobtool over many records, as whole programs: timeline of a full mob to PNG and
// to SVG, and find over a folder of 51 full mobs, each beside mobtool --version (the
// program's start alone) in the same run. Prints the medians against the targets.
//
//   bench_overview [--benchmark_filter=...]
#include "Mobcodec.h"
#include "Mobpaths.h"

#include "Benchrun.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using vzbench::RunMs;
const auto Median = vzbench::MedianOf;

// A full mob: every record named, years spread over 1950..1999 (some platoons
// offered before their units), formations of units and platoons.
vz::TMobData FullMob(int number)
{
    vz::TMobData doc;
    for (int i = 1; i <= vz::MaxWeapons; ++i)
        doc.Weapons[i].Name = QStringLiteral("%1mm gun L%2").arg(20 + i % 100).arg(i).toStdString();
    for (int i = 1; i <= vz::MaxUnits; ++i) {
        vz::TUnitRec& u = doc.Units[i];
        u.Name = QStringLiteral("T-%1 M%2").arg(i).arg(number).toStdString();
        u.ClassId = uint8_t(i % 60);
        // Start years cycle through 50..89 and the end is capped at 99. Unit 1 gets 50 + 7 = 57
        // and 57 + 5 + 13 = 75; unit 7 gets 50 + 49 % 40 = 59.
        u.AvailFrom = uint8_t(50 + (i * 7) % 40);
        u.AvailUntil = uint8_t(std::min(99, u.AvailFrom + 5 + (i * 13) % 30));
        for (int s = 1; s <= 4; ++s)
            u.Wpn[s] = uint8_t((i + s) % 250);
    }
    for (int i = 1; i <= vz::MaxFormations; ++i) {
        vz::TFormationRec& f = doc.Formations[i];
        f.Name = QStringLiteral("%1 Tank Coy").arg(i).toStdString();
        f.Category = uint8_t(i % 5);
        f.AvailFrom = uint8_t(50 + (i * 3) % 30);
        f.AvailUntil = uint8_t(std::min(99, f.AvailFrom + 10 + (i * 11) % 30));
        f.Slots[1] = uint16_t(i);
        // Slots 7 and up of formations above 100 take values 1001..1100, and the other slots from
        // 2 on take 1..249, so the two ranges never overlap. For formation 150, slot 2 holds 1052
        // % 249 + 1 = 57 and slot 7 holds 1000 + 157 % 100 + 1 = 1058.
        for (int s = 2; s <= vz::FormationSlotCount; ++s)
            f.Slots[s] = uint16_t(i > 100 && s > 6 ? 1000 + (i + s) % 100 + 1 : (i * 7 + s) % 249 + 1);
    }
    return doc;
}

QTemporaryDir& Dir()
{
    // Made on the first call and destroyed after main returns, which removes the folder with the
    // mobs and the images written into it.
    static QTemporaryDir dir;
    return dir;
}

std::string DirPath() { return QDir::toNativeSeparators(Dir().path()).toStdString(); }
std::string FileIn(const char* name) { return DirPath() + "/" + name; }

// A TargetMs of 0 means the row has no target and is printed with a dash.
struct TFigure {
    double Ms = -1, StartMs = -1, TargetMs = 0;
};
// Filled by AgainstStart and read by main after the benchmarks have run. The map is ordered by
// name, so the rows print alphabetically, and a benchmark left out by the filter has no row.
std::map<std::string, TFigure>& Figures()
{
    static std::map<std::string, TFigure> f;
    return f;
}

// Runs argv and mobtool --version in turns; keeps both medians.
void AgainstStart(benchmark::State& state, const std::string& name, double targetMs,
                  const std::vector<std::string>& argv)
{
    std::vector<double> runs, starts;
    for (auto _ : state) {
        // Each pass starts both programs one after the other, so a change in the machine's load
        // reaches both medians alike.
        const double a = RunMs(argv);
        const double b = RunMs({VZ_BENCH_MOBTOOL, "--version"});
        // RunMs gives a negative time when a run fails. Returning here leaves Figures untouched,
        // so no partial median reaches the table.
        if (a < 0 || b < 0) {
            state.SkipWithError("mobtool did not run");
            return;
        }
        runs.push_back(a);
        starts.push_back(b);
        // The library wants seconds: a run of 120 ms is passed as 0.12. The time of the --version
        // run is left out of its figure.
        state.SetIterationTime(a / 1000.0);
    }
    // Assignment replaces an earlier entry, so with repeated runs of one benchmark the last one's
    // medians stand.
    Figures()[name] = {Median(runs), Median(starts), targetMs};
}

void BM_TimelineUnitsPng(benchmark::State& state)
{
    AgainstStart(state, "timeline units to PNG", 300,
                 {VZ_BENCH_MOBTOOL, "timeline", DirPath(), "12", "-o", FileIn("u.png")});
}
void BM_TimelineUnitsSvg(benchmark::State& state)
{
    AgainstStart(state, "timeline units to SVG", 300,
                 {VZ_BENCH_MOBTOOL, "timeline", DirPath(), "12", "-o", FileIn("u.svg")});
}
void BM_TimelineFormationsPng(benchmark::State& state)
{
    AgainstStart(state, "timeline formations to PNG", 300,
                 {VZ_BENCH_MOBTOOL, "timeline", DirPath(), "12", "--kind", "formations", "-o", FileIn("f.png")});
}
void BM_TimelineFormationsSvg(benchmark::State& state)
{
    AgainstStart(state, "timeline formations to SVG", 300,
                 {VZ_BENCH_MOBTOOL, "timeline", DirPath(), "12", "--kind", "formations", "-o", FileIn("f.svg")});
}
void BM_Find(benchmark::State& state)
{
    AgainstStart(state, "find over 51 mobs", 100, {VZ_BENCH_MOBTOOL, "find", DirPath(), "t-1"});
}
void BM_List(benchmark::State& state)
{
    AgainstStart(state, "list (for the start cost)", 0, {VZ_BENCH_MOBTOOL, "list", DirPath()});
}

// Manual time makes the library report what SetIterationTime was given, not the whole pass with
// its second program. The fixed count sets how many pairs of runs each median rests on.
BENCHMARK(BM_TimelineUnitsPng)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineUnitsSvg)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineFormationsPng)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineFormationsSvg)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Find)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!Dir().isValid())
        return 1;
    // The files must all exist before any benchmark runs, since the child programs read them from
    // disk. A short write counts as a failure, and each file is closed at the end of its pass.
    for (int n = 0; n <= vz::MaxMobNumber; ++n) {
        QFile f(vz::JoinPath(Dir().path(), vz::MobFileName(n)));
        if (!f.open(QIODevice::WriteOnly) || f.write(vz::EncodeMob(FullMob(n))) != vz::MobFileSize) {
            std::fprintf(stderr, "cannot write the bench mobs into %s\n", DirPath().c_str());
            return 1;
        }
    }
    // Initialize takes the flags it knows out of argv; whatever remains is reported as
    // unrecognized and ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nmobtool over a folder of 51 full mobs (medians of whole programs; start = mobtool --version "
                "in turns):\n");
    std::printf("  %-28s %9s %9s %9s\n", "what", "ms", "start ms", "target");
    for (const auto& [name, f] : Figures()) {
        if (f.TargetMs > 0)
            std::printf("  %-28s %9.1f %9.1f %6.0f ms%s\n", name.c_str(), f.Ms, f.StartMs, f.TargetMs,
                        f.Ms > f.TargetMs ? "  MISSED" : "");
        else
            std::printf("  %-28s %9.1f %9.1f %9s\n", name.c_str(), f.Ms, f.StartMs, "-");
    }
    benchmark::Shutdown();
    // A missed target only marks its row; the exit status stays 0.
    return 0;
}
