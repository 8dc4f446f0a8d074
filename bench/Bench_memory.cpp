// Memory: the resident size of the program with ten mobs open against the same program
// with none open. Measured in a child process of its own (bench_app --memory-probe), so
// nothing the other benchmarks allocated is counted or reused.
#include "Bench_app.h"

#include "Hints.h"
#include "Itemsel.h"
#include "Maindlg.h"
#include "Progres.h"
#include "Startup.h"
#include "Timeline.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

// The child: the main window on the bench directory, painted, and the long-lived
// windows made as after the program's first paint; then mobs 0..9 opened,
// each painted; then the Timeline of nine of them (the first mob's pays for what
// they share). Prints "<kB with none open> <kB with ten open> <kB with one open>
// <count> <kB with nine timelines open>".
int MemoryProbeMain()
{
    vz::InstallHintSettings(*qApp);
    int rc = 0;
    {
        vz::TMainForm m;
        vzbench::WaitForPaint(&m, [&] { m.show(); });
        // What the program does after its first paint belongs to "none open".
        vz::MakeLongLivedWindows();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        const long none = vzbench::ResidentKb();
        auto* list = m.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        int opened = 0;
        long one = -1;
        for (int n = 0; n < 10; ++n) {
            if (n == 1) {
                for (int i = 0; i < 20; ++i)
                    QCoreApplication::processEvents();
                one = vzbench::ResidentKb();
            }
            list->setCurrentRow(n);
            m.SelectItem(true);
            for (int s = 1; s <= vz::TMobSlots::Count; ++s)
                if (auto* w = qobject_cast<vz::TMultPageDlg*>(m.MobSlots()[s].Window.data());
                    w && w->MobNumber() == n) {
                    vzbench::WaitForPaint(w, [] {});
                    ++opened;
                }
        }
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        const long ten = vzbench::ResidentKb();
        int timelines = 0;
        for (int s = 1; s <= vz::TMobSlots::Count; ++s)
            if (auto* w = qobject_cast<vz::TMultPageDlg*>(m.MobSlots()[s].Window.data()); w && w->MobNumber() > 0) {
                w->TimelineBtnClick();
                if (QWidget* t = w->Timeline()) {
                    vzbench::WaitForPaint(t, [] {});
                    ++timelines;
                }
            }
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        const long withTimelines = vzbench::ResidentKb();
        std::printf("%ld %ld %ld %d %ld %d\n", none, ten, one, opened, withTimelines, timelines);
        if (opened != 10)
            rc = 1;
    }
    return rc;
}

namespace {

void TenMobsOpen(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-probe")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("the memory probe did not open ten mobs");
            return;
        }
        const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
        state.counters["none_MB"] = f.value(0).toDouble() / 1024.0;
        state.counters["ten_MB"] = f.value(1).toDouble() / 1024.0;
        state.counters["delta_MB"] = (f.value(1).toDouble() - f.value(0).toDouble()) / 1024.0;
        // The first mob window pays for what all of them share (fonts, styles, editors' code
        // paths); the others show the cost of one more open mob.
        state.counters["first_MB"] = (f.value(2).toDouble() - f.value(0).toDouble()) / 1024.0;
        state.counters["next_MB"] = (f.value(1).toDouble() - f.value(2).toDouble()) / 9.0 / 1024.0;
        const double timelines = f.value(5).toDouble();
        if (timelines > 0)
            state.counters["timeline_MB"] = (f.value(4).toDouble() - f.value(1).toDouble()) / timelines / 1024.0;
    }
}

BENCHMARK(TenMobsOpen)->Name("Memory/TenMobsOpen")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
