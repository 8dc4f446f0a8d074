// The program benchmarks: start-up (first paint, ready for input, big folders),
// `mobtool list`, opening a mob, UpdateState, RefreshSlotSummary and memory, each against a yardstick measured in the same run. After the runs a table
// gives each figure, its ratio to the yardstick and the target.
//
//   bench_app [--benchmark_filter=...]     (Google Benchmark options)
//   bench_app --memory-probe               (used by the memory benchmark itself)
#include "Bench_app.h"

#include "Mobcodec.h"
#include "Mobpaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>

// Runs the registered benchmarks in one process and prints a table of figures, yardsticks and
// targets. While they run, the reporter stores each plain run's time and counters in one map.
// Afterwards main reads the map by benchmark name and gets -1 for whatever did not run, which the
// table mostly shows as "not measured". The remaining functions serve the benchmark bodies:
// generated mob files, a settings file, a wait for paint, resident memory and a median. Order
// matters in main: environment variables come before the QApplication, and the table comes after
// the runs.
int MemoryProbeMain(); // Bench_memory.cpp

namespace vzbench {

namespace {

// Ms is real time per iteration; Counters holds final counter values by name. A later run under
// the same name overwrites both.
struct TResult {
    double Ms = 0;
    std::map<std::string, double> Counters;
};
// The map is a function-local static, so it exists from its first use, whoever asks first. The key
// is the function name, plus "/" and the arguments if there are some.
std::map<std::string, TResult>& Results()
{
    static std::map<std::string, TResult> r;
    return r;
}

// Scales by unit: 2,500,000 ns / 1e6 gives 2.5 ms, and 0.5 s * 1e3 gives 500 ms.
double ToMs(double t, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return t / 1e6;
    case benchmark::kMicrosecond: return t / 1e3;
    case benchmark::kMillisecond: return t;
    case benchmark::kSecond: return t * 1e3;
    }
    return t;
}

// The console output as usual, and each plain run kept for the table.
class TKeepingReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes go only to a terminal; redirected output gets the same columns as plain text.
    TKeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // Aggregates (mean, median and so on) and failed runs are not stored, so a benchmark
            // that only fails has no entry and its lookups yield -1.
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            // Just the function name and arguments form the key, for example "EditorFirstUse/0".
            // Suffixes the library adds for iterations, repetitions or manual time stay out, so
            // changing those settings does not break the lookups in main.
            TResult& out = Results()[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)];
            out.Ms = ToMs(r.GetAdjustedRealTime(), r.time_unit);
            for (const auto& [k, c] : r.counters)
                out.Counters[k] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Owns the directory of bench mobs. Its destructor deletes the files at exit, including after
// std::exit.
std::unique_ptr<QTemporaryDir> g_dir;

// Fills records from index 1 up and leaves index 0 at its default. The number goes into unit names
// and nations, so the files differ from each other, while the same number gives the same content
// in every run.
vz::TMobData BenchMob(int number)
{
    vz::TMobData doc;
    for (int i = 1; i <= vz::MaxWeapons; ++i) {
        doc.Weapons[i].Name = QStringLiteral("%1mm gun L%2").arg(20 + i % 100).arg(i).toStdString();
        doc.Weapons[i].WpnClass = uint8_t(1 + i % 18);
        doc.Weapons[i].Range = uint8_t(10 + i % 40);
    }
    for (int i = 1; i <= vz::MaxUnits; ++i) {
        vz::TUnitRec& u = doc.Units[i];
        u.Name = QStringLiteral("Tank M%1 A%2").arg(i).arg(number).toStdString();
        u.ClassId = uint8_t(i % 60);
        u.Nation = uint8_t(number);
        u.Cost = uint8_t(i);
        u.AvailFrom = 60;
        u.AvailUntil = 95;
        u.Picture = uint16_t(i);
        // Gives values 0 to 249, wrapping at 250: unit 248 gets 249, 0, 1 and 2.
        for (int s = 1; s <= 4; ++s)
            u.Wpn[s] = uint8_t((i + s) % 250);
    }
    for (int i = 1; i <= vz::MaxFormations; ++i) {
        vz::TFormationRec& f = doc.Formations[i];
        f.Name = QStringLiteral("%1 Tank Coy").arg(i).toStdString();
        f.Nation = uint8_t(number);
        f.AvailFrom = 60;
        f.AvailUntil = 95;
        f.FormType = 1;
        f.Slots[1] = uint16_t(i);
        // Formations up to 100 get values 1 to 249 here: i = 1, s = 2 gives 9 % 249 + 1 = 10.
        // Later ones get 1001 to 1100: i = 150, s = 2 gives 1000 + 52 + 1 = 1053.
        for (int s = 2; s <= vz::FormationSlotCount; ++s)
            f.Slots[s] = uint16_t(i > 100 ? 1000 + (i + s) % 100 + 1 : (i * 7 + s) % 249 + 1);
    }
    return doc;
}

} // namespace

const QString& MobDir()
{
    static QString path;
    // An empty path marks the first call, which writes all the files; later calls return the same
    // string at once.
    if (path.isEmpty()) {
        g_dir = std::make_unique<QTemporaryDir>();
        path = QDir::toNativeSeparators(g_dir->path());
        for (int n = 0; n <= vz::MaxMobNumber; ++n) {
            QFile f(vz::JoinPath(path, vz::MobFileName(n)));
            // A short write counts as a failure too. The process then ends with status 2, since
            // benchmarks over incomplete files would mean nothing.
            if (!f.open(QIODevice::WriteOnly) || f.write(vz::EncodeMob(BenchMob(n))) != vz::MobFileSize) {
                std::fprintf(stderr, "cannot write the bench mobs into %s\n", qPrintable(path));
                std::exit(2);
            }
        }
    }
    return path;
}

QString BenchIniFile()
{
    const QString path = QDir(MobDir()).filePath(QStringLiteral("bench.ini"));
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The temporary stream flushes into the file at the end of this statement, before f
        // closes.
        QTextStream(&f) << "[Vizuzor]\r\nHints=1\r\nReadOnly=0\r\nMaxOpen=10\r\nDefaultDir=" << MobDir() << "\r\n";
    }
    return path;
}

bool WaitForPaint(QWidget* w, const std::function<void()>& showIt, int timeoutMs)
{
    struct TPaintSeen : QObject {
        bool Seen = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // The filter only watches: returning false lets the paint go on to the widget.
            if (e->type() == QEvent::Paint)
                Seen = true;
            return false;
        }
    } filter;
    // Handling events may delete the widget. The guard then turns null, which ends the loop and
    // skips the removal of the filter.
    QPointer<QWidget> guard(w);
    // Installed before showIt runs, so a paint delivered during the call itself is not missed.
    w->installEventFilter(&filter);
    showIt();
    // The timeout counts from the end of showIt; time spent inside that call is not part of it.
    QElapsedTimer t;
    t.start();
    while (!filter.Seen && guard && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (guard)
        w->removeEventFilter(&filter);
    return filter.Seen;
}

long ResidentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   51200 kB" loses its six-character label and the padding, and the
    // first field gives 51200. Without such a line the result is -1, as when the file cannot be
    // opened.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sorts its own copy, so the caller's order stays. {4, 1, 3} gives 3, and {1, 2, 3, 10} gives (2 +
// 3) / 2 = 2.5.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double Millis(const std::string& name)
{
    // Uses find, not operator[], so asking for a benchmark that did not run adds no empty entry.
    auto it = Results().find(name);
    return it == Results().end() ? -1 : it->second.Ms;
}

double Counter(const std::string& name, const std::string& counter)
{
    auto it = Results().find(name);
    if (it == Results().end())
        return -1;
    auto c = it->second.Counters.find(counter);
    return c == it->second.Counters.end() ? -1 : c->second;
}

} // namespace vzbench

namespace {

// One line of the table: the figure, its yardstick when it has one, and the target as a
// ratio to the yardstick (ratio true) or as an upper bound in the figure's unit.
void Line(const char* what, double value, double yard, const char* yardName, double target, bool ratio)
{
    // Negative is the lookups' mark for a missing figure.
    if (value < 0) {
        std::printf("  %-20s not measured\n", what);
        return;
    }
    std::printf("  %-20s %9.3f ms", what, value);
    if (yard >= 0)
        std::printf("   %-14s %9.3f ms", yardName, yard);
    else
        std::printf("   %-14s %12s", "", "");
    // In ratio rows 105 ms against 100 ms gives 1.05, which meets a target of 1.1. With ratio
    // false the yardstick is printed for comparison only, and the value itself must be strictly
    // below the target.
    if (ratio && yard > 0) {
        const double r = value / yard;
        std::printf("   ratio %5.2f   target <= %.2f x   %s\n", r, target, r <= target ? "ok" : "MISSED");
    } else {
        std::printf("   %11s   target <  %.2f ms  %s\n", "", target, value < target ? "ok" : "MISSED");
    }
}

} // namespace

// The offscreen platform's notes about what it cannot do are not results.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg || text.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char** argv)
{
    // Installed first, so messages from Qt's own start-up pass through it as well.
    qInstallMessageHandler(QuietMessages);
    // Keeps a platform the caller has chosen and otherwise takes offscreen. Qt reads the variable
    // while constructing QApplication, so it must be set by then.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--memory-probe") {
            // The probe leaves before the settings file is made and the benchmark library is
            // initialised; its result becomes the exit status.
            QApplication app(argc, argv);
            return MemoryProbeMain();
        }
    // The program's settings for the in-process benchmarks (must exist before any window).
    qputenv("VIZUZOR_INI", QFile::encodeName(vzbench::BenchIniFile()));
    // QApplication removes the arguments it knows from argv, then Initialize removes the benchmark
    // options. Whatever is left after both is reported as unrecognized.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    vzbench::TKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    using vzbench::Counter;
    using vzbench::Millis;
    std::printf("\nResults against their yardsticks (times per operation; start-ups are medians):\n");
    Line("first paint", Counter("Startup/FirstPaint", "ours_ms"), Counter("Startup/FirstPaint", "bare_ms"),
         "bare program", 1.1, true);
    Line("ready for input", Counter("Startup/Ready", "ours_ms"), Counter("Startup/Ready", "bare_ms"), "bare program",
         1.1, true);
    Line("paint, 20000 folders", Counter("Startup/ManyFolders", "ours_ms"), Counter("Startup/ManyFolders", "bare_ms"),
         "bare program", 1.2, true);
    Line("paint, 100000 files", Counter("Startup/ManyFiles", "ours_ms"), Counter("Startup/ManyFiles", "bare_ms"),
         "bare program", 1.2, true);
    Line("ready, 100000 files", Counter("Startup/ReadyManyFiles", "ours_ms"),
         Counter("Startup/ReadyManyFiles", "bare_ms"), "bare, folders", 1.1, true);
    Line("ready, 20000 folders", Counter("Startup/ReadyManyFolders", "ours_ms"),
         Counter("Startup/ReadyManyFolders", "bare_ms"), "bare, folders", 1.1, true);
    // The worst run's longest stall of the event loop in the first three seconds.
    Line("stall, 100000 files", Counter("Startup/StallManyFiles", "ours_max"),
         Counter("Startup/StallManyFiles", "bare_max"), "bare, folders", 50, false);
    Line("stall, 20000 folders", Counter("Startup/StallManyFolders", "ours_max"),
         Counter("Startup/StallManyFolders", "bare_max"), "bare, folders", 50, false);
    Line("mobtool list, 100000", Counter("MobtoolList", "ours_ms"), Counter("MobtoolList", "bare_ms"), "ls -f", 1.5,
         true);
    // A target below 1 asks for less time than the yardstick: with a bare window at 100 ms,
    // opening a mob may take 70 ms.
    Line("open a mob", Counter("OpenMob", "ours_ms"), Counter("OpenMob", "bare_ms"), "bare window", 0.7, true);
    // The digit is both the benchmark's argument in the key and, less '0', the index into the
    // captions.
    for (const char* kind : {"0", "1", "2"}) {
        const QByteArray name = QByteArray("EditorFirstUse/") + kind;
        const char* what[] = {"unit editor 1st use", "weapon editor 1st", "formation ed. 1st"};
        const double first = Counter(name.constData(), "first_ms"), later = Counter(name.constData(), "later_ms");
        if (first < 0 || later < 0) {
            std::printf("  %-20s not measured\n", what[*kind - '0']);
            continue;
        }
        // The target bounds the extra cost of the first showing: 12.5 ms against 10 ms later is
        // +2.5 ms and passes.
        std::printf("  %-20s %9.2f ms   %-14s %9.2f ms   +%5.2f ms    target <= +3 ms     %s\n", what[*kind - '0'],
                    first, "later showing", later, first - later, first - later <= 3 ? "ok" : "MISSED");
    }
    {
        // Both limits must hold. A 12 ms mob window allows 24 ms, while a 20 ms one allows 30 ms,
        // not 40.
        const double tl = Counter("TimelineOpen", "timeline_ms"), win = Counter("TimelineOpen", "window_ms");
        if (tl < 0 || win < 0)
            std::printf("  %-20s not measured\n", "open the timeline");
        else
            std::printf("  %-20s %9.2f ms   %-14s %9.2f ms   ratio %5.2f   target <= 2.00 x and 30 ms  %s\n",
                        "open the timeline", tl, "mob window", win, win > 0 ? tl / win : 0,
                        tl >= 0 && tl <= 30 && tl <= 2 * win ? "ok" : "MISSED");
    }
    // This row and the next two take the time per iteration instead of a counter. A yardstick of
    // -1 leaves its columns blank.
    Line("year filter, 697 lines", Millis("YearFilter"), -1, "", 10.0, false);
    Line("UpdateState (dirty)", Millis("UpdateState/Dirty"), Millis("UpdateState/BareFill"), "bare 3 fills", 1.0,
         false);
    Line("RefreshSlotSummary", Millis("RefreshSlotSummary"), Millis("RefreshSlotSummary/BareGrid"), "bare grid", 1.0,
         false);
    const double none = Counter("Memory/TenMobsOpen", "none_MB"), ten = Counter("Memory/TenMobsOpen", "ten_MB");
    const double next = Counter("Memory/TenMobsOpen", "next_MB");
    // The growth needs both figures: 60 MB with ten mobs against 48 MB with none is +12 MB, within
    // the 15 allowed.
    if (none >= 0 && ten >= 0) {
        std::printf("  %-20s %9.1f MB   %-14s %9.1f MB   +%5.1f MB    target <= +15 MB    %s\n", "ten mobs open", ten,
                    "none open", none, ten - none, ten - none <= 15 ? "ok" : "MISSED");
        std::printf("  %-20s %9.2f MB   %-14s %12s   %14s target <= 1.5 MB    %s\n", "each further window", next, "",
                    "", "", next <= 1.5 ? "ok" : "MISSED");
        // If this counter is missing it reads -1, and the test for >= 0 makes the row say MISSED.
        const double timeline = Counter("Memory/TenMobsOpen", "timeline_MB");
        std::printf("  %-20s %9.2f MB   %-14s %12s   %14s target <= 3 MB      %s\n", "each timeline", timeline, "", "",
                    "", timeline >= 0 && timeline <= 3 ? "ok" : "MISSED");
    } else
        std::printf("  %-20s not measured\n", "ten mobs open");
    benchmark::Shutdown();
    // Missed targets show only in the table; the exit status stays 0.
    return 0;
}
