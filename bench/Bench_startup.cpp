// Start-up: the real program from process start to the first paint of its main window
// (to its end, as it quits at that paint) and to ready for input (to the line it prints
// then), against the bare program with the same widgets
// (bench_bareapp), on a folder of 51 mobs, one of 20,000 subfolders and one of
// 100,000 files; ready for input and the event loop's longest stall in its first
// three seconds in those two big folders, against the bare program whose tree lists
// folders only on another thread (bench_bareapp ... folders); and `mobtool list` in
// the folder of files against `ls -f`. The programs
// run in turns, so a change in the machine's load reaches both alike; the medians of
// the runs are the figures.
#include "Bench_app.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TProgram {
    QString Path;
    QStringList Args;
    QProcessEnvironment Env;
    QString WorkDir;
    // Timed to the line "ready" on its output (the run's end is then not timed:
    // nobody waits for a program to tear down); else timed to its end.
    bool UntilReadyLine = false;
    // The figure is the stall the program prints ("stall <ms> ..."), not a time.
    bool StallLine = false;
};

// Runs program to its end. Milliseconds from its start to the line "ready" or to its
// end; -1 (with the reason set on state) when it fails.
double RunOnce(benchmark::State& state, const TProgram& program)
{
    QProcess p;
    p.setProcessEnvironment(program.Env);
    p.setWorkingDirectory(program.WorkDir);
    if (!program.UntilReadyLine && !program.StallLine)
        p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program.Path, program.Args);
    double ms = -1;
    if (program.UntilReadyLine) {
        QByteArray out;
        while (!out.contains("ready\n") && p.waitForReadyRead(30000))
            out += p.readAllStandardOutput();
        if (out.contains("ready\n"))
            ms = double(t.nsecsElapsed()) / 1e6;
    }
    const bool ended = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (program.StallLine) {
        const QByteArray out = p.readAllStandardOutput();
        const qsizetype at = out.indexOf("stall ");
        if (at >= 0)
            ms = out.mid(at + 6).split(' ').value(0).toDouble();
    } else if (!program.UntilReadyLine) {
        ms = double(t.nsecsElapsed()) / 1e6;
    }
    if (!ended || ms < 0) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
        state.SkipWithError(("did not run to its end: " + program.Path).toStdString().c_str());
        return -1;
    }
    return ms;
}

// Runs the two programs in turns, alternating which goes first; the manual time is
// ours, the counters the two medians.
void Alternate(benchmark::State& state, const TProgram& bare, const TProgram& ours)
{
    std::vector<double> bareMs, oursMs;
    bool bareFirst = true;
    for (auto _ : state) {
        auto run = [&](const TProgram& program, std::vector<double>& into) {
            const double ms = RunOnce(state, program);
            into.push_back(ms);
            return ms >= 0;
        };
        const bool ok = bareFirst ? run(bare, bareMs) && run(ours, oursMs) : run(ours, oursMs) && run(bare, bareMs);
        if (!ok)
            break;
        state.SetIterationTime(oursMs.back() / 1e3);
        bareFirst = !bareFirst;
    }
    state.counters["bare_ms"] = vzbench::Median(bareMs);
    state.counters["ours_ms"] = vzbench::Median(oursMs);
    if (!oursMs.empty() && !bareMs.empty()) {
        state.counters["bare_max"] = *std::max_element(bareMs.begin(), bareMs.end());
        state.counters["ours_max"] = *std::max_element(oursMs.begin(), oursMs.end());
    }
}

// A session's runtime directory is a memory file system (/run/user/<uid>); the
// program's instance lock lives there, and on disk its sync would be timed too.
const QTemporaryDir& RuntimeDir()
{
    static const auto dir = [] {
        auto d = std::make_unique<QTemporaryDir>(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                                     ? QStringLiteral("/dev/shm/vizuzor-bench-XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/vizuzor-bench-XXXXXX"));
        QFile::setPermissions(d->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return d;
    }();
    return *dir;
}

QProcessEnvironment BaseEnv()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeDir().path());
    return env;
}

// A folder with mob files 00, 11 and 12 among many other entries, made once per
// process and removed at exit; folders true makes the entries subfolders.
QString BigFolder(int entries, bool folders)
{
    static std::vector<std::unique_ptr<QTemporaryDir>> made;
    made.push_back(std::make_unique<QTemporaryDir>());
    const QString path = made.back()->path();
    QDir d(path);
    for (int i = 0; i < entries; ++i) {
        const QString name = QStringLiteral("entry%1").arg(i, 6, 10, QLatin1Char('0'));
        if (folders)
            d.mkdir(name);
        else
            QFile(d.filePath(name)).open(QIODevice::WriteOnly);
    }
    for (int n : {0, 11, 12})
        QFile::copy(QDir(vzbench::MobDir()).filePath(QStringLiteral("mob%1").arg(n, 2, 10, QLatin1Char('0'))),
                    d.filePath(QStringLiteral("mob%1").arg(n, 2, 10, QLatin1Char('0'))));
    return path;
}

// The program's settings file for starting in dir.
QString IniFor(const QString& dir)
{
    if (dir == vzbench::MobDir())
        return vzbench::BenchIniFile();
    const QString path = QDir(RuntimeDir().path()).filePath(QStringLiteral("start-%1.ini").arg(qHash(dir)));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QTextStream(&f) << "[Vizuzor]\r\nHints=1\r\nReadOnly=0\r\nMaxOpen=10\r\nDefaultDir=" << dir << "\r\n";
    return path;
}

enum class TUntil { Paint, Ready };

void StartIn(benchmark::State& state, const QString& dir, TUntil until)
{
    const QProcessEnvironment env = BaseEnv();
    TProgram bare {QStringLiteral(VZ_BENCH_BARE_APP),
                   {until == TUntil::Paint ? QStringLiteral("paint") : QStringLiteral("ready")},
                   env,
                   dir};
    TProgram ours {QStringLiteral(VZ_BENCH_VIZUZOR), {}, env, dir};
    bare.UntilReadyLine = ours.UntilReadyLine = until == TUntil::Ready;
    ours.Env.insert(QStringLiteral("VIZUZOR_INI"), IniFor(dir));
    ours.Env.insert(until == TUntil::Paint ? QStringLiteral("VIZUZOR_QUIT_AFTER_PAINT")
                                           : QStringLiteral("VIZUZOR_QUIT_WHEN_READY"),
                    QStringLiteral("1"));
    Alternate(state, bare, ours);
}

void FirstPaint(benchmark::State& state) { StartIn(state, vzbench::MobDir(), TUntil::Paint); }
void Ready(benchmark::State& state) { StartIn(state, vzbench::MobDir(), TUntil::Ready); }

const QString& ManyFoldersDir()
{
    static const QString dir = BigFolder(20000, true);
    return dir;
}

void ManyFolders(benchmark::State& state) { StartIn(state, ManyFoldersDir(), TUntil::Paint); }

const QString& ManyFilesDir()
{
    static const QString dir = BigFolder(100000, false);
    return dir;
}

void ManyFiles(benchmark::State& state) { StartIn(state, ManyFilesDir(), TUntil::Paint); }

// `mobtool list` against `ls -f` (names unsorted, nothing but the listing), both
// writing to the null device.
// Ready for input (ready) or the longest stall (stall) in dir, against the bare
// program whose tree lists folders only.
void AgainstFoldersOnly(benchmark::State& state, const QString& dir, const QString& mode)
{
    const QProcessEnvironment env = BaseEnv();
    TProgram bare {QStringLiteral(VZ_BENCH_BARE_APP), {mode, QStringLiteral("folders")}, env, dir};
    TProgram ours {QStringLiteral(VZ_BENCH_VIZUZOR), {}, env, dir};
    ours.Env.insert(QStringLiteral("VIZUZOR_INI"), IniFor(dir));
    if (mode == QLatin1String("ready")) {
        bare.UntilReadyLine = ours.UntilReadyLine = true;
        ours.Env.insert(QStringLiteral("VIZUZOR_QUIT_WHEN_READY"), QStringLiteral("1"));
    } else {
        bare.StallLine = ours.StallLine = true;
        ours.Env.insert(QStringLiteral("VIZUZOR_STALL_PROBE"), QStringLiteral("1"));
    }
    Alternate(state, bare, ours);
}

void ReadyManyFiles(benchmark::State& state) { AgainstFoldersOnly(state, ManyFilesDir(), QStringLiteral("ready")); }
void ReadyManyFolders(benchmark::State& state) { AgainstFoldersOnly(state, ManyFoldersDir(), QStringLiteral("ready")); }
void StallManyFiles(benchmark::State& state) { AgainstFoldersOnly(state, ManyFilesDir(), QStringLiteral("stall")); }
void StallManyFolders(benchmark::State& state) { AgainstFoldersOnly(state, ManyFoldersDir(), QStringLiteral("stall")); }

void MobtoolList(benchmark::State& state)
{
    const QString dir = ManyFilesDir();
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Alternate(state, TProgram {QStringLiteral("ls"), {QStringLiteral("-f"), dir}, env, dir},
              TProgram {QStringLiteral(VZ_BENCH_MOBTOOL), {QStringLiteral("list"), dir}, env, dir});
}

BENCHMARK(FirstPaint)->Name("Startup/FirstPaint")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(Ready)->Name("Startup/Ready")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(ManyFolders)->Name("Startup/ManyFolders")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(ManyFiles)->Name("Startup/ManyFiles")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(ReadyManyFiles)
    ->Name("Startup/ReadyManyFiles")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);
BENCHMARK(ReadyManyFolders)
    ->Name("Startup/ReadyManyFolders")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);
BENCHMARK(StallManyFiles)
    ->Name("Startup/StallManyFiles")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(StallManyFolders)
    ->Name("Startup/StallManyFolders")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(MobtoolList)->Name("MobtoolList")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace
