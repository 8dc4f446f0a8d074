// Start-up: the real program, from process start to the first paint of its main window
// on a directory of 51 mobs, against a bare Qt Widgets program with the same menus and
// a 51-line list that also quits at its first paint (bench_bareapp).
#include "Bench_app.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Runs program to its end; false (with the reason set on state) when it fails.
bool RunOnce(benchmark::State& state, const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);   // shown only when the run fails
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

void StartupBare(benchmark::State& state)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QProcessEnvironment env = BaseEnv(runtime);
    for (auto _ : state)
        if (!RunOnce(state, QStringLiteral(VZ_BENCH_BARE_APP), env)) break;
}

void StartupVizuzor(benchmark::State& state)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = BaseEnv(runtime);
    env.insert(QStringLiteral("VIZUZOR_INI"), vzbench::BenchIniFile());
    env.insert(QStringLiteral("VIZUZOR_QUIT_AFTER_PAINT"), QStringLiteral("1"));
    for (auto _ : state)
        if (!RunOnce(state, QStringLiteral(VZ_BENCH_VIZUZOR), env)) break;
}

// Alternating short runs would be fairer against a busy machine; Google Benchmark runs
// each in one block, so both get the same fixed number of starts.
BENCHMARK(StartupBare)->Name("Startup/BareProgram")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(StartupVizuzor)->Name("Startup/Vizuzor")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
