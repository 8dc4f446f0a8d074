// Opening a mob (SelectItem to the mob window painted: the file read and decoded; its
// editors are made on first use) against reading and decoding the same file and
// painting a bare window with three lists of its 697 lines; the first use of an editor
// against a later showing of it; UpdateState on a dirty mob against filling three bare
// lists; and RefreshSlotSummary of the formation editor. All in this process, on the offscreen
// platform, with the program's own progress window installed as the codec's display.
#include "Bench_app.h"

#include "Formslots.h"
#include "Formvwr.h"
#include "Hints.h"
#include "Itemsel.h"
#include "Listlines.h"
#include "Maindlg.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Progres.h"
#include "Timeline.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kMob = 5;

// The program's start-up as far as opening a mob needs it; made once.
vz::TMainForm& MainForm()
{
    static vz::TMainForm* form = [] {
        vz::InstallHintSettings(*qApp);
        auto* f = new vz::TMainForm;
        vzbench::WaitForPaint(f, [f] { f->show(); });
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [f] { delete f; });
        return f;
    }();
    return *form;
}

QListWidget* MobList(vz::TMainForm& m) { return m.findChild<QListWidget*>(QStringLiteral("ListBox1")); }

vz::TMultPageDlg* OpenMob(vz::TMainForm& m, int number)
{
    MobList(m)->setCurrentRow(number);
    m.SelectItem(true);
    for (int s = 1; s <= vz::TMobSlots::Count; ++s)
        if (auto* w = qobject_cast<vz::TMultPageDlg*>(m.MobSlots()[s].Window.data()); w && w->MobNumber() == number)
            return w;
    return nullptr;
}

void CloseMob(vz::TMultPageDlg* w)
{
    QPointer<vz::TMultPageDlg> p(w);
    w->close();
    QCoreApplication::processEvents();
    delete p.data();
    QCoreApplication::processEvents();
}

// The 697 lines the mob window shows for the bench mob.
const std::array<QStringList, 3>& MobLines()
{
    static const std::array<QStringList, 3> lines = [] {
        vz::TMobData doc;
        vz::ReadMobFile(doc, kMob, vzbench::MobDir());
        std::array<QStringList, 3> l;
        for (int i = 1; i <= vz::MaxUnits; ++i)
            l[0] << vz::RecordLine(i, doc.Units[i].Name);
        for (int i = 1; i <= vz::MaxWeapons; ++i)
            l[1] << vz::RecordLine(i, doc.Weapons[i].Name);
        for (int i = 1; i <= vz::MaxFormations; ++i)
            l[2] << vz::RecordLine(i, doc.Formations[i].Name);
        return l;
    }();
    return lines;
}

// Yardstick: the same file read and decoded, its 697 lines made and put into three
// bare lists of a bare window, painted. Milliseconds, or -1 when it fails.
double OpenBareOnce()
{
    QElapsedTimer t;
    t.start();
    QFile f(vz::JoinPath(vzbench::MobDir(), vz::MobFileName(kMob)));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    auto doc = std::make_unique<vz::TMobData>();
    vz::DecodeMob(f.readAll(), *doc);
    std::array<QStringList, 3> lines;
    for (int i = 1; i <= vz::MaxUnits; ++i)
        lines[0] << vz::RecordLine(i, doc->Units[i].Name);
    for (int i = 1; i <= vz::MaxWeapons; ++i)
        lines[1] << vz::RecordLine(i, doc->Weapons[i].Name);
    for (int i = 1; i <= vz::MaxFormations; ++i)
        lines[2] << vz::RecordLine(i, doc->Formations[i].Name);
    auto w = std::make_unique<QWidget>();
    auto* lay = new QHBoxLayout(w.get());
    for (const QStringList& l : lines) {
        auto* list = new QListWidget;
        list->addItems(l);
        lay->addWidget(list);
    }
    if (!vzbench::WaitForPaint(w.get(), [&] { w->show(); }))
        return -1;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    w.reset();
    QCoreApplication::processEvents();
    return ms;
}

// SelectItem to the mob window's first paint. Milliseconds, or -1 when it fails.
double OpenVizuzorOnce(vz::TMainForm& m)
{
    bool painted = false;
    // The window is made inside SelectItem, so watch for its first paint from the
    // application: any paint of a mob window after the call counts.
    struct TWatch : QObject {
        bool* Painted;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && qobject_cast<vz::TMultPageDlg*>(o))
                *Painted = true;
            return false;
        }
    } watch;
    watch.Painted = &painted;
    qApp->installEventFilter(&watch);
    QElapsedTimer t;
    t.start();
    vz::TMultPageDlg* w = OpenMob(m, kMob);
    while (w && !painted && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    qApp->removeEventFilter(&watch);
    if (!w || !painted)
        return -1;
    CloseMob(w);
    return ms;
}

// The two in turns, so a change in the machine's load reaches both alike; the
// medians are the figures (the manual time is the program's).
void OpenMob(benchmark::State& state)
{
    vz::TMainForm& m = MainForm();
    std::vector<double> bare, ours;
    for (auto _ : state) {
        const double b = OpenBareOnce(), o = OpenVizuzorOnce(m);
        if (b < 0 || o < 0) {
            state.SkipWithError("a window was not opened or not painted");
            break;
        }
        bare.push_back(b);
        ours.push_back(o);
        state.SetIterationTime(o / 1e3);
    }
    state.counters["bare_ms"] = vzbench::Median(bare);
    state.counters["ours_ms"] = vzbench::Median(ours);
}

// Edit to the editor's first paint: the first time in a window (the editor made), and
// a later time (Exit, then Edit again), in turns on fresh windows. The page's editor:
// 0 units, 1 weapons, 2 formations.
double ShowEditorOnce(vz::TMultPageDlg* w, int page)
{
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("TabSet"));
    tabs->setCurrentIndex(page);
    QElapsedTimer t;
    t.start();
    w->EditBtnClick();
    QWidget* ed = page == 0 ? static_cast<QWidget*>(w->UnitEditor())
        : page == 1         ? static_cast<QWidget*>(w->WpnEditor())
                            : static_cast<QWidget*>(w->FormEditor());
    if (!ed || !vzbench::WaitForPaint(ed, [] {}))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

void EditorFirstUse(benchmark::State& state)
{
    vz::TMainForm& m = MainForm();
    const int page = int(state.range(0));
    std::vector<double> first, later;
    for (auto _ : state) {
        vz::TMultPageDlg* w = OpenMob(m, kMob);
        if (!w) {
            state.SkipWithError("mob window not opened");
            return;
        }
        vzbench::WaitForPaint(w, [] {});
        const double f = ShowEditorOnce(w, page);
        for (QDialog* d : w->findChildren<QDialog*>())
            d->hide();
        QCoreApplication::processEvents();
        const double l = ShowEditorOnce(w, page);
        CloseMob(w);
        if (f < 0 || l < 0) {
            state.SkipWithError("the editor was not shown");
            return;
        }
        first.push_back(f);
        later.push_back(l);
        state.SetIterationTime(f / 1e3);
    }
    state.counters["first_ms"] = vzbench::Median(first);
    state.counters["later_ms"] = vzbench::Median(later);
}

// Timeline (Ctrl+L) to the timeline window's first paint, against the mob window's own
// first paint (SelectItem to painted), in turns on fresh windows of the bench mob.
void TimelineOpen(benchmark::State& state)
{
    vz::TMainForm& m = MainForm();
    std::vector<double> timeline, window;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        vz::TMultPageDlg* w = OpenMob(m, kMob);
        if (!w || !vzbench::WaitForPaint(w, [] {})) {
            state.SkipWithError("mob window not opened");
            return;
        }
        window.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        w->TimelineBtnClick();
        QWidget* tl = w->Timeline();
        if (!tl || !vzbench::WaitForPaint(tl, [] {})) {
            state.SkipWithError("timeline not shown");
            return;
        }
        timeline.push_back(double(t.nsecsElapsed()) / 1e6);
        state.SetIterationTime(timeline.back() / 1e3);
        CloseMob(w);
    }
    state.counters["timeline_ms"] = vzbench::Median(timeline);
    state.counters["window_ms"] = vzbench::Median(window);
}

// A year typed into the mob window's year filter: the lines of all three pages shown
// for it (and for no year again, in turns).
void YearFilter(benchmark::State& state)
{
    vz::TMultPageDlg* w = OpenMob(MainForm(), kMob);
    auto* year = w ? w->findChild<QLineEdit*>(QStringLiteral("YearEdit")) : nullptr;
    if (!year) {
        state.SkipWithError("mob window not opened");
        return;
    }
    vzbench::WaitForPaint(w, [] {});
    int k = 0;
    for (auto _ : state)
        year->setText(k++ % 2 ? QStringLiteral("1955") : QString()); // a year that hides every line
    CloseMob(w);
}

// UpdateState on a dirty mob: the caption and buttons from the document.
void UpdateStateDirty(benchmark::State& state)
{
    vz::TMultPageDlg* w = OpenMob(MainForm(), kMob);
    if (!w) {
        state.SkipWithError("mob window not opened");
        return;
    }
    vzbench::WaitForPaint(w, [] {});
    w->Document().MarkChanged();
    for (auto _ : state)
        w->UpdateState();
    w->Document().MarkSaved(w->Document().File()); // closes without the save question
    CloseMob(w);
}

// Yardstick: clearing and filling three bare lists with the same lines.
void UpdateStateBareFill(benchmark::State& state)
{
    const auto& lines = MobLines();
    QWidget w;
    auto* lay = new QHBoxLayout(&w);
    QListWidget* lists[3];
    for (auto*& l : lists)
        lay->addWidget(l = new QListWidget);
    vzbench::WaitForPaint(&w, [&] { w.show(); });
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) {
            lists[i]->clear();
            lists[i]->addItems(lines[size_t(i)]);
        }
}

void RefreshSlotSummary(benchmark::State& state)
{
    vz::TMultPageDlg* w = OpenMob(MainForm(), kMob);
    auto* ed = w ? w->FormEditor() : nullptr;
    if (!ed) {
        state.SkipWithError("formation editor not made");
        return;
    }
    ed->ShowRecord(150); // a company of platoons: the count and preview walk sub-formations
    vzbench::WaitForPaint(ed, [ed] { ed->show(); });
    for (auto _ : state)
        ed->RefreshSlotSummary();
    CloseMob(w);
}

// Yardstick: the same preview lines put into a bare 100-row grid, and ten labels set.
void RefreshSlotSummaryBareGrid(benchmark::State& state)
{
    vz::TMobData doc;
    vz::ReadMobFile(doc, kMob, vzbench::MobDir());
    // Two formations' lines in turn, so every pass changes the grid.
    const QStringList lines[2] = {vz::PreviewLines(doc, vz::SlotValues(doc.Formations[150])),
                                  vz::PreviewLines(doc, vz::SlotValues(doc.Formations[151]))};
    QWidget w;
    auto* lay = new QHBoxLayout(&w);
    auto* grid = new QTableWidget(vz::PreviewRowCount, 1);
    for (int r = 0; r < vz::PreviewRowCount; ++r)
        grid->setItem(r, 0, new QTableWidgetItem);
    lay->addWidget(grid);
    QLabel* labels[vz::FormationSlotCount];
    for (auto*& l : labels)
        lay->addWidget(l = new QLabel);
    vzbench::WaitForPaint(&w, [&] { w.show(); });
    int k = 0;
    for (auto _ : state) {
        const QStringList& l = lines[k++ % 2];
        for (int r = 0; r < vz::PreviewRowCount; ++r)
            grid->item(r, 0)->setText(r < l.size() ? l[r] : QString());
        for (QLabel* label : labels)
            label->setText(QString::number(k % 2));
    }
}

BENCHMARK(OpenMob)->Name("OpenMob")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(EditorFirstUse)
    ->Name("EditorFirstUse")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);
BENCHMARK(TimelineOpen)->Name("TimelineOpen")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(YearFilter)->Name("YearFilter")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UpdateStateBareFill)->Name("UpdateState/BareFill")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UpdateStateDirty)->Name("UpdateState/Dirty")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RefreshSlotSummaryBareGrid)
    ->Name("RefreshSlotSummary/BareGrid")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RefreshSlotSummary)->Name("RefreshSlotSummary")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
