// The Nations window over a folder of 51 full mobs (12,699 units): opening it until
// its first paint beside reading and decoding the 51 files alone (in turns, in one
// run), sorting the units by a number column, a filter keystroke, and a commit in an
// open mob until the table shows it; the heap the index and the window take. Prints
// the medians against the targets, with MISSED where one is missed. Runs on the
// offscreen platform.
//
//   bench_nations [rounds]
#include "Benchrun.h"
#include "Folderindex.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Nationsdlg.h"
#include "Nationsmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

const auto Median = vzbench::MedianOf;

// Every record named; years, classes and weapons spread.
vz::TMobData FullMob(int number)
{
    vz::TMobData doc;
    for (int i = 1; i <= vz::MaxWeapons; ++i) {
        doc.Weapons[i].Name = QStringLiteral("%1mm gun L%2").arg(20 + i % 100).arg(i).toStdString();
        doc.Weapons[i].Range = uint8_t((i * 37 + number) % 200);
    }
    for (int i = 1; i <= vz::MaxUnits; ++i) {
        vz::TUnitRec& u = doc.Units[i];
        u.Name = QStringLiteral("T-%1 M%2").arg(i).arg(number).toStdString();
        u.ClassId = uint8_t(i % 60);
        u.Cost = uint8_t((i * 53 + number * 7) % 250);
        u.SteelArmour[1] = uint8_t((i * 31) % 120);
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
        for (int s = 1; s <= vz::FormationSlotCount; ++s)
            f.Slots[s] = uint16_t((i * 7 + s) % 249 + 1);
    }
    return doc;
}

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Reads and decodes the 51 files, as the index does, and nothing more.
double ReadAlone(const QString& dir)
{
    QElapsedTimer t;
    t.start();
    std::vector<std::unique_ptr<vz::TMobData>> mobs;
    for (int n = 0; n <= vz::MaxMobNumber; ++n) {
        QFile f(vz::JoinPath(dir, vz::MobFileName(n)));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        auto doc = std::make_unique<vz::TMobData>();
        vz::DecodeMob(f.readAll(), *doc);
        mobs.push_back(std::move(doc));
    }
    return Ms(t);
}

// Counts paints of a widget.
class TPaintSeen : public QObject {
public:
    bool Painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

// Where the time of an opening goes: the window made, shown (the folder read as it
// shows), then laid out, filled and painted.
struct TPhases {
    std::vector<double> Made, Shown, Painted;
};

// A new index and window over dir, from nothing until the units table has painted.
double OpenWindow(const QString& dir, TPhases* phases = nullptr)
{
    QElapsedTimer t;
    t.start();
    vz::TFolderIndex index;
    vz::TNationsDlg dlg(&index);
    const double made = Ms(t);
    TPaintSeen seen;
    dlg.Table(0)->viewport()->installEventFilter(&seen);
    dlg.SetFolder(dir);
    dlg.show();
    const double shown = Ms(t);
    while (!seen.Painted && t.elapsed() < 5000)
        QApplication::processEvents();
    const double ms = Ms(t);
    if (phases) {
        phases->Made.push_back(made);
        phases->Shown.push_back(shown - made);
        phases->Painted.push_back(ms - shown);
    }
    return dlg.Model(0)->rowCount() == 51 * vz::MaxUnits ? ms : -1;
}

// Bytes the heap holds now.
size_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void Report(const char* what, double ms, double target, const char* beside = "")
{
    std::printf("%-52s %8.2f ms   target %6.1f ms %s%s\n", what, ms, target, beside,
                ms < 0 || ms > target ? "   MISSED" : "");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    QTemporaryDir dir;
    for (int n = 0; n <= vz::MaxMobNumber; ++n) {
        QFile f(vz::JoinPath(dir.path(), vz::MobFileName(n)));
        if (!f.open(QIODevice::WriteOnly) || f.write(vz::EncodeMob(FullMob(n))) != vz::MobFileSize)
            return 1;
    }

    // Opening beside reading alone, in turns.
    std::vector<double> opens, reads;
    TPhases phases;
    OpenWindow(dir.path()); // fonts and styles made once, as at any program start
    for (int r = 0; r < rounds; ++r) {
        reads.push_back(ReadAlone(dir.path()));
        opens.push_back(OpenWindow(dir.path(), &phases));
    }
    const double open = Median(opens), read = Median(reads);

    // Sorting and filtering in one shown window; the heap it takes with its index.
    const size_t heapBefore = HeapInUse();
    vz::TFolderIndex index;
    vz::TNationsDlg dlg(&index);
    dlg.SetFolder(dir.path());
    dlg.show();
    QApplication::processEvents();
    const double heapMb = double(HeapInUse() - heapBefore) / (1024.0 * 1024.0);
    QTableView* table = dlg.Table(0);
    const int cost = vz::NationsColumnOf(vz::TRecordKind::Unit, QStringLiteral("Cost"));
    std::vector<double> sorts;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        table->sortByColumn(cost, r % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        table->viewport()->repaint();
        sorts.push_back(Ms(t));
    }
    std::vector<double> keys;
    const QString typed = QStringLiteral("T-12");
    for (int r = 0; r < rounds; ++r) {
        dlg.FindEdit->clear();
        for (int k = 1; k <= typed.size(); ++k) {
            QElapsedTimer t;
            t.start();
            dlg.FindEdit->setText(typed.left(k));
            table->viewport()->repaint();
            keys.push_back(Ms(t));
        }
    }
    dlg.FindEdit->clear();

    // A commit in an open mob until the table holds it, with no file read.
    vz::TMobDocument doc(7, dir.path());
    if (!doc.Load().Ok)
        return 1;
    index.AddDocument(&doc);
    QApplication::processEvents();
    const int before = index.FilesRead();
    std::vector<double> commits;
    for (int r = 0; r < rounds; ++r) {
        vz::TUnitRec u = doc.Data().Units[5];
        u.Cost = uint8_t(r + 1);
        QElapsedTimer t;
        t.start();
        doc.CommitUnit(5, u);
        const vz::TNationsModel* m = dlg.Model(0);
        const QString want = QString::number(r + 1);
        while (m->data(m->index(m->RowOf({7, 5}), cost)).toString() != want && t.elapsed() < 1000)
            QApplication::processEvents();
        table->viewport()->repaint();
        commits.push_back(Ms(t));
    }

    char beside[96];
    std::snprintf(beside, sizeof beside, "(reading alone %.2f ms, %.2fx, target 1.5x%s)", read, open / read,
                  open > 1.5 * read ? ": MISSED" : "");
    std::printf("Nations window, 51 full mobs, median of %d rounds\n", rounds);
    Report("open until first paint", open, 150, beside);
    std::printf("  of which: window made %.2f ms, shown with the folder read %.2f ms, laid out and painted %.2f ms\n",
                Median(phases.Made), Median(phases.Shown), Median(phases.Painted));
    Report("sort 12,699 units by Cost", Median(sorts), 50);
    Report("filter keystroke (\"T-12\" typed)", Median(keys), 30);
    char reread[48];
    std::snprintf(reread, sizeof reread, "(files re-read: %d)", index.FilesRead() - before);
    Report("commit in an open mob until shown", Median(commits), 50, reread);
    std::printf("%-52s %8.2f MB   target %6.1f MB%s\n", "heap of the index of 51 mobs and the window", heapMb, 20.0,
                heapMb > 20 ? "   MISSED" : "");
    return 0;
}
