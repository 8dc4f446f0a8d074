// Start-up: the real program, from process start to the first paint of its main window
// on a directory of 51 mobs, against a bare Qt Widgets program with the same menus and
// a 51-line list that also quits at its first paint (bench_bareapp), started in turns.
#include "Bench_app.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Runs program to its end; false (with the reason set on state) when it fails.
bool RunOnce(benchmark::State& state, const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels); // shown only when the run fails
    p.start(program, {});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "%s\n", p.readAll().constData());
        state.SkipWithError(("did not quit after its first paint: " + program).toStdString().c_str());
        return false;
    }
    return true;
}

QProcessEnvironment BaseEnv(const QTemporaryDir& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    return env;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The two programs take turns, so a change in the machine's load reaches both alike;
// the medians of the starts are the figures (the manual time is the program's).
void Startup(benchmark::State& state)
{
    // A session's runtime directory is a memory file system (/run/user/<uid>); the
    // program's instance lock lives there, and on disk its sync would be timed too.
    QTemporaryDir runtime(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                              ? QStringLiteral("/dev/shm/vizuzor-bench-XXXXXX")
                              : QDir::tempPath() + QStringLiteral("/vizuzor-bench-XXXXXX"));
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QProcessEnvironment bareEnv = BaseEnv(runtime);
    QProcessEnvironment env = bareEnv;
    env.insert(QStringLiteral("VIZUZOR_INI"), vzbench::BenchIniFile());
    env.insert(QStringLiteral("VIZUZOR_QUIT_AFTER_PAINT"), QStringLiteral("1"));
    std::vector<double> bare, ours;
    bool first = true;
    for (auto _ : state) {
        QElapsedTimer t;
        auto run = [&](const QString& program, const QProcessEnvironment& e, std::vector<double>& into) {
            t.start();
            const bool ok = RunOnce(state, program, e);
            into.push_back(t.nsecsElapsed() / 1e6);
            return ok;
        };
        // Alternate which goes first.
        const bool ok = first
            ? run(QStringLiteral(VZ_BENCH_BARE_APP), bareEnv, bare) && run(QStringLiteral(VZ_BENCH_VIZUZOR), env, ours)
            : run(QStringLiteral(VZ_BENCH_VIZUZOR), env, ours) && run(QStringLiteral(VZ_BENCH_BARE_APP), bareEnv, bare);
        if (!ok)
            break;
        state.SetIterationTime(ours.back() / 1e3);
        first = !first;
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["vizuzor_ms"] = Median(ours);
}

BENCHMARK(Startup)->Name("Startup")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

} // namespace
