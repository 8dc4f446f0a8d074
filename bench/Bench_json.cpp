// mobtool import of JSON text against python3's json.load of the same file, both
// started as programs in turns in the same run: a normal export, and 16 MiB of the
// hostile shapes (empty arrays, empty objects in a record array) that once took the
// reader minutes and hundreds of megabytes. Prints the medians, their ratio and the
// largest resident size of each program.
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
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

using vzbench::RunProgram;
using vzbench::TRunResult;
const auto Median = vzbench::MedianOf;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

std::string PathOf(const char* name) { return (Dir().path() + "/" + name).toStdString(); }

// 16 MiB less a little (the largest input the reader takes), written in pieces: the
// benchmark keeps its own memory small, since a started program's peak resident size
// counts the starting process's pages until its exec.
bool WriteHostile(const std::string& path, const QByteArray& item)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly) || f.write("{\"Units\": [") < 0)
        return false;
    const qint64 size = 16 * 1024 * 1024 - 64;
    QByteArray piece;
    while (piece.size() < 65536)
        piece += item + ',';
    while (f.size() + piece.size() + 64 < size)
        if (f.write(piece) != piece.size())
            return false;
    while (f.size() + item.size() + 3 < size)
        f.write(item + ',');
    return f.write(item + "]}") > 0;
}

struct TFigures {
    double Ours = -1, Python = -1, OursRss = -1, PythonRss = -1, FileMb = -1;
    int OursStatus = -1;
};
std::map<std::string, TFigures>& Figures()
{
    static std::map<std::string, TFigures> f;
    return f;
}

void ImportAgainstPython(benchmark::State& state, const std::string& name, const std::string& file)
{
    const std::string mobDir = Dir().path().toStdString();
    std::vector<double> ours, python, oursRss, pythonRss;
    int status = -1;
    for (auto _ : state) {
        const TRunResult a = RunProgram({VZ_BENCH_MOBTOOL, "import", file, mobDir, "40"});
        const TRunResult b = RunProgram({"python3", "-c", "import json,sys; json.load(open(sys.argv[1]))", file});
        if (a.Ms < 0 || b.Ms < 0) {
            state.SkipWithError("a program did not run");
            return;
        }
        status = a.Status;
        ours.push_back(a.Ms);
        python.push_back(b.Ms);
        oursRss.push_back(a.MaxRssMb);
        pythonRss.push_back(b.MaxRssMb);
        state.SetIterationTime((a.Ms + b.Ms) / 1000.0);
    }
    TFigures& f = Figures()[name];
    f.Ours = Median(ours);
    f.Python = Median(python);
    f.OursRss = Median(oursRss);
    f.PythonRss = Median(pythonRss);
    f.OursStatus = status;
    f.FileMb = double(QFile(QString::fromStdString(file)).size()) / (1024.0 * 1024.0);
    state.counters["ours_ms"] = f.Ours;
    state.counters["python_ms"] = f.Python;
    state.counters["ours_rss_MB"] = f.OursRss;
}

void BM_ImportNormal(benchmark::State& state) { ImportAgainstPython(state, "normal export", PathOf("normal.json")); }
void BM_ImportEmptyArrays(benchmark::State& state)
{
    ImportAgainstPython(state, "16 MiB of [],", PathOf("arrays.json"));
}
void BM_ImportEmptyObjects(benchmark::State& state)
{
    ImportAgainstPython(state, "16 MiB of {},", PathOf("objects.json"));
}
BENCHMARK(BM_ImportNormal)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportEmptyArrays)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportEmptyObjects)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const std::string dir = Dir().path().toStdString();
    if (!Dir().isValid() || RunProgram({VZ_BENCH_MOBTOOL, "demo", dir}).Status != 0 ||
        RunProgram({VZ_BENCH_MOBTOOL, "export", dir, "12", "-o", PathOf("normal.json")}).Status != 0 ||
        !WriteHostile(PathOf("arrays.json"), "[]") || !WriteHostile(PathOf("objects.json"), "{}")) {
        std::fprintf(stderr, "cannot make the benchmark's files in %s\n", dir.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();

    rusage self {};
    getrusage(RUSAGE_SELF, &self);
    std::printf("\nmobtool import against python3 json.load of the same file (medians, whole programs;\n"
                "peak resident sizes of at least this benchmark's own %.1f MB):\n",
                double(self.ru_maxrss) / 1024.0);
    for (const auto& [name, f] : Figures())
        std::printf("  %-16s %6.1f MiB  mobtool %8.1f ms (exit %d, %6.1f MB)  python3 %8.1f ms (%6.1f MB)  "
                    "%5.2f x\n",
                    name.c_str(), f.FileMb, f.Ours, f.OursStatus, f.OursRss, f.Python, f.PythonRss,
                    f.Python > 0 ? f.Ours / f.Python : -1.0);
    benchmark::Shutdown();
    return 0;
}
