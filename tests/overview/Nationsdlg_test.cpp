// The Nations, Compare and Plot windows with real widgets: the folder's rows and the
// left-out files, the filters typed and chosen, sorting by a heading, opening a
// record through the main window, comparing, the plot's points, clicks and pictures,
// and the help topics.
#include "Comparedlg.h"
#include "Itemsel.h"
#include "Maindlg.h"
#include "Nationsdlg.h"
#include "Nationsfix.h"
#include "Nationsmodel.h"
#include "Plotdlg.h"
#include "Reftables.h"
#include "Shellfix.h"
#include "Unitvwr.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vztest::IniEnv;
using vztest::IniFor;

// Reads page 0's model row by row whatever page is showing, so one comparison with an expected
// list checks both which units pass the filters and the order they stand in.
QStringList UnitNames(vz::TNationsDlg& dlg)
{
    QStringList out;
    const vz::TNationsModel* m = dlg.Model(0);
    const int name = vz::NationsColumnOf(vz::TRecordKind::Unit, "Name");
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, name)).toString();
    return out;
}

// The text must match an entry exactly. ASSERT_GE leaves just this helper: on a missing text the
// test is marked failed, but the caller runs on with the old choice still set.
void Choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    combo->setCurrentIndex(i);
}

// The window system may grant activation some time after the request, so this waits for it. Keys
// such as F1 are sent after that, when the window can be expected to have the focus.
void Activate(QWidget* w)
{
    w->activateWindow();
    EXPECT_TRUE(vztest::WaitFor([w] { return QApplication::activeWindow() == w; }));
}

// Makes row the current and only selected one of table.
void Pick(QTableView* table, int row)
{
    // RowOf gives -1 for a record that is not among the rows shown; stopping here keeps that from
    // becoming an invalid index.
    ASSERT_GE(row, 0);
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, 0));
    table->selectRow(row);
}

// Each test starts with the dialog shown on a folder of two good mobs and one file that is too
// short. Members are destroyed in reverse order, so dlg goes before the index it points to; keep
// index declared above dlg.
class NationsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        vztest::WriteNationsFolder(dir);
        // 120 bytes are too few for a mob, so this file gives no rows but must be named, with its
        // size, in the status text.
        dir.Write("mob05", QByteArray(120, 'x'));
        dlg.SetFolder(dir.Path());
        dlg.show();
        // The rows arrive some time after the folder is set. Four is two units from MOB11 plus two
        // from MOB12.
        ASSERT_TRUE(vztest::WaitFor([&] { return dlg.Model(0)->rowCount() == 4; }));
    }
    vztest::Recorded rec;
    vztest::TestDir dir;
    vz::TFolderIndex index;
    vz::TNationsDlg dlg {&index};
};

TEST_F(NationsWindow, ShowsTheFolderAndFiltersByItsControls)
{
    EXPECT_EQ(dlg.windowTitle(), "Nations Side by Side");
    EXPECT_EQ(dlg.StatusText(), "4 records of 2 mobs shown; left out: mob05: only 120 of 44500 bytes");
    EXPECT_EQ(UnitNames(dlg), (QStringList {"T-72A", "BMP-2", "M60A3", "abrams"}));
    EXPECT_EQ(dlg.MobCombo->count(), 3); // all, MOB11, MOB12

    QTest::keyClicks(dlg.FindEdit, "t-7");
    EXPECT_EQ(UnitNames(dlg), QStringList {"T-72A"});
    EXPECT_TRUE(dlg.StatusText().startsWith("1 record of 1 mob shown"));
    dlg.FindEdit->clear();
    QTest::keyClicks(dlg.YearEdit, "1982");
    // 1982 lies within all four spans: 1972-1990, 1980-1999, 1960-1985 and 1980-1999. The filters
    // set below add to this year until it is changed.
    EXPECT_EQ(UnitNames(dlg), (QStringList {"T-72A", "BMP-2", "M60A3", "abrams"}));
    Choose(dlg.MobCombo, "MOB12 - " + vz::NationName(12));
    EXPECT_EQ(UnitNames(dlg), (QStringList {"M60A3", "abrams"}));
    Choose(dlg.ClassCombo, vz::UnitClassName(5));
    EXPECT_EQ(UnitNames(dlg), QStringList {"abrams"});
    dlg.YearEdit->setText("1990");
    EXPECT_EQ(UnitNames(dlg), QStringList {"abrams"});
    // The abrams is available from 1980, so with MOB12 and class 5 still chosen nothing is left.
    dlg.YearEdit->setText("1975");
    EXPECT_TRUE(UnitNames(dlg).isEmpty());
    EXPECT_TRUE(dlg.StatusText().startsWith("0 records of 0 mobs shown"));

    // The class list follows the page; the weapons page keeps the other filters.
    dlg.SetPage(1);
    EXPECT_EQ(dlg.ClassCombo->itemText(1), vz::WeaponClassName(1));
    // MOB12 and 1975 still apply. Its other gun, weapon 4, is carried by the abrams alone, which
    // starts in 1980. The unit class 5 chosen before must have been dropped, since the gun shown
    // is of class 1.
    EXPECT_EQ(dlg.Model(1)->rowCount(), 1); // MOB12's 125mm gun, carried by the M60A3 in 1975
    dlg.SetPage(2);
    // Formation pages count from 0 where the weapon classes listed start at 1, so the same entry 1
    // stands for page 0 here.
    EXPECT_EQ(dlg.ClassCombo->itemText(1), vz::FormationPageName(0));
    EXPECT_FALSE(dlg.PlotBtn->isEnabled());
    dlg.SetPage(0);
    dlg.YearEdit->clear();
    Choose(dlg.MobCombo, "(all mobs)");
    // Nothing here resets the class list, so getting all four back also shows that class 5 did not
    // return with the units page.
    EXPECT_EQ(UnitNames(dlg).size(), 4);

    // A click on a heading sorts by it, a second click turns the order round.
    QTableView* table = dlg.Table(0);
    QHeaderView* header = table->horizontalHeader();
    const int cost = vz::NationsColumnOf(vz::TRecordKind::Unit, "Cost");
    // The click below goes to a position in the header's viewport, so the Cost column has to be
    // scrolled into view first. The zero wait then lets pending events run before the position is
    // read.
    table->scrollTo(table->model()->index(0, cost));
    QTest::qWait(0);
    const QPoint at(header->sectionViewportPosition(cost) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    // By cost: 20, 40, 45, 100.
    EXPECT_EQ(UnitNames(dlg), (QStringList {"BMP-2", "T-72A", "M60A3", "abrams"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(UnitNames(dlg), (QStringList {"abrams", "M60A3", "T-72A", "BMP-2"}));
}

TEST_F(NationsWindow, FollowsTheFolderAndTheFilesLeftOut)
{
    // The chosen record stays chosen while rows come and go around it.
    QTableView* table = dlg.Table(0);
    // BMP-2 stands in row 1 now. The new MOB05 unit goes in ahead of it and pushes it to row 2, so
    // a selection kept by row number would end up on T-72A.
    Pick(table, dlg.Model(0)->RowOf({11, 12}));
    // Another program repairs mob05 and changes MOB12: the watcher's word is enough.
    vz::TMobData five;
    five.Units[7].Name = "Type 74";
    dir.Write("mob05", vz::EncodeMob(five));
    vz::TMobData twelve = vztest::Mob12();
    twelve.Units[2].Name = "M1A1";
    dir.Write(vz::MobFileName(12), vz::EncodeMob(twelve));
    // Called directly, so the test does not depend on when the system reports the change.
    dlg.FolderChanged(dir.Path());
    ASSERT_TRUE(vztest::WaitFor([&] { return dlg.Model(0)->rowCount() == 5; }));
    EXPECT_EQ(UnitNames(dlg), (QStringList {"Type 74", "T-72A", "BMP-2", "M60A3", "M1A1"}));
    EXPECT_EQ(dlg.StatusText(), "5 records of 3 mobs shown");
    const int bmp = dlg.Model(0)->RowOf({11, 12});
    EXPECT_EQ(table->currentIndex().row(), bmp);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(bmp, {}));
    // The entry for all mobs plus three mobs. The list may be refilled later than the rows, hence
    // a wait of its own.
    ASSERT_TRUE(vztest::WaitFor([&] { return dlg.MobCombo->count() == 4; }));

    // A write in place, which no folder watcher reports, shows within a second or so.
    twelve.Units[1].Name = "M60A1";
    // ReadWrite keeps the existing contents, and the new bytes have the same length, so the file
    // is overwritten without being replaced or resized. Closing it flushes the buffer before the
    // wait begins.
    QFile f(dir.File(vz::MobFileName(12)));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(vz::EncodeMob(twelve)), vz::MobFileSize);
    f.close();
    EXPECT_TRUE(vztest::WaitFor([&] { return UnitNames(dlg).contains("M60A1"); }, 3000));
}

TEST_F(NationsWindow, ComparesTheSelectedRowsAndShowsACommit)
{
    QTableView* table = dlg.Table(0);
    Pick(table, 0);
    // With a single row selected the shortcut must give the message and make no window.
    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(rec.Lines(), QStringList {"Select 2 to 8 records to compare (Ctrl+click, Shift+click). | Compare"});
    EXPECT_TRUE(dlg.findChildren<vz::TCompareDlg*>().isEmpty());

    // Select without Clear adds row 2, the M60A3, to the row already picked, which makes the two
    // records needed.
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
    const auto made = dlg.findChildren<vz::TCompareDlg*>();
    ASSERT_EQ(made.size(), 1);
    vz::TCompareDlg* cmp = made.front();
    EXPECT_TRUE(cmp->isVisible());
    EXPECT_EQ(cmp->windowTitle(), "Compare Units");
    const vz::TCompareModel* m = cmp->Model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "MOB11 001 - T-72A");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "MOB12 001 - M60A3");

    // A commit in MOB12's open document shows in the comparison and the table.
    vz::TMobDocument doc(12, dir.Path());
    ASSERT_TRUE(doc.Load().Ok);
    // The index has to know the document before the commit, since nothing is saved to the file and
    // the change can come from the document alone.
    index.AddDocument(&doc);
    vz::TUnitRec u = doc.Data().Units[1];
    u.Name = "M60A3 TTS";
    doc.CommitUnit(1, u);
    // The comparison is read straight after the commit, while the table is given time to catch up.
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "MOB12 001 - M60A3 TTS");
    EXPECT_TRUE(vztest::WaitFor([&] { return UnitNames(dlg).contains("M60A3 TTS"); }));

    Activate(cmp);
    QTest::keyClick(cmp, Qt::Key_F1);
    EXPECT_EQ(rec.Topics, std::vector<int> {vz::CompareHelpTopic});
}

TEST_F(NationsWindow, PlotsTheRowsShownAndAClickSelectsARow)
{
    QTest::mouseClick(dlg.PlotBtn, Qt::LeftButton);
    vz::TPlotDlg* plot = dlg.PlotWindow();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    vz::TPlotView* view = plot->View;
    EXPECT_EQ(view->Data().XName, "Cost");
    EXPECT_EQ(view->Data().YName, "SteelArmour1");
    ASSERT_EQ(view->Data().Points.size(), 4u);
    EXPECT_EQ(view->Geometry().LegendMobs, (std::vector<int> {11, 12}));

    // The points follow the filter.
    QTest::keyClicks(dlg.FindEdit, "a");
    EXPECT_EQ(view->Data().Points.size(), 3u); // T-72A, M60A3, abrams
    dlg.FindEdit->clear();
    ASSERT_EQ(view->Data().Points.size(), 4u);

    // Hover names the point; a click selects its row in the table.
    int m60 = -1;
    // Looks the point up by its label, so the test does not rely on the order of the points.
    for (size_t i = 0; i < view->Data().Points.size(); ++i)
        if (view->Data().Points[i].Label == "MOB12 001 - M60A3")
            m60 = int(i);
    ASSERT_GE(m60, 0);
    const vz::TPlotPoint& pt = view->Data().Points[size_t(m60)];
    const QPoint at = view->Geometry().Place(pt.X, pt.Y).toPoint();
    // A move with no button held is a hover. sendEvent delivers it before returning, so the
    // hovered point can be read on the next line.
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_EQ(view->Hovered(), m60);
    EXPECT_EQ(view->HoverText(), "MOB12 001 - M60A3: Cost 45, SteelArmour1 20");
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    const QModelIndex current = dlg.Table(0)->currentIndex();
    ASSERT_TRUE(current.isValid());
    // Compares the record's key, not a row number, so the check holds however the table is sorted.
    EXPECT_EQ(dlg.Model(0)->KeyAt(current.row()), (vz::TRecordKey {12, 1}));
    EXPECT_TRUE(dlg.Table(0)->selectionModel()->isRowSelected(current.row(), {}));

    // The weapons page plots its own defaults.
    dlg.SetPage(1);
    EXPECT_EQ(view->Data().XName, "Range");
    EXPECT_EQ(view->Data().YName, "APPen");
    // Three weapons of MOB11 and two of MOB12, as no filter is set.
    EXPECT_EQ(view->Data().Points.size(), 5u);

    // The picture, as PNG and as SVG (any case of the ending); a failed write is told.
    ASSERT_TRUE(plot->SavePictureTo(dir.File("plot.png")));
    const QImage png(dir.File("plot.png"));
    // An image that failed to load has size 0 by 0, so this also proves the PNG can be read.
    EXPECT_EQ(png.size(), vz::PlotPictureSize());
    ASSERT_TRUE(plot->SavePictureTo(dir.File("plot.SVG")));
    QSvgRenderer svg(dir.File("plot.SVG"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), vz::PlotPictureSize());
    EXPECT_TRUE(rec.Boxes.empty());
    // The folder "none" does not exist, so the file cannot be created.
    EXPECT_FALSE(plot->SavePictureTo(dir.File("none/plot.png")));
    ASSERT_EQ(rec.Boxes.size(), 1u);
    EXPECT_EQ(rec.Boxes[0].Caption, "File Save Error");
    EXPECT_TRUE(rec.Boxes[0].Text.startsWith("Unable to save " + dir.File("none/plot.png")));
    EXPECT_FALSE(QFile::exists(dir.File("none/plot.png")));

    Activate(plot);
    QTest::keyClick(plot, Qt::Key_F1);
    QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(rec.Topics, (std::vector<int> {vz::PlotHelpTopic, vz::NationsHelpTopic}));
}

// Through the main window: File > Nations Side by Side, then Return on rows.
class NationsFromMain : public testing::Test {
protected:
    // Triggers the menu action and sets nations, which ReturnOn relies on, so call it first. A
    // failed ASSERT here ends this helper but not the test that called it.
    void Open(vz::TMainForm& f)
    {
        QAction* a = f.findChild<QAction*>("Nations1");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), "&Nations Side by Side");
        EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        a->trigger();
        nations = vz::NationsDlgIfMade();
        ASSERT_NE(nations, nullptr);
        EXPECT_TRUE(nations->isVisible());
        EXPECT_EQ(nations->Index().Folder(), dir.Path());
        ASSERT_TRUE(vztest::WaitFor([&] { return nations->Model(0)->rowCount() == 4; }));
    }
    // Key is mob and record number. Page 0 comes first because the row is looked up in the units
    // model. If the record is not shown, Pick fails the test but Return is still sent.
    void ReturnOn(vz::TRecordKey key)
    {
        nations->SetPage(0);
        Pick(nations->Table(0), nations->Model(0)->RowOf(key));
        QTest::keyClick(nations->Table(0), Qt::Key_Return);
    }
    // Gives null for an empty slot as well as for a window of another type, so a null result can
    // stand for "nothing opened here".
    static vz::TMultPageDlg* SlotWindow(vz::TMainForm& f, int s)
    {
        return qobject_cast<vz::TMultPageDlg*>(f.MobSlots()[s].Window.data());
    }
    vztest::Recorded rec;
    vztest::TestDir dir;
    vz::TNationsDlg* nations = nullptr;
};

TEST_F(NationsFromMain, ReturnOpensTheMobAndTheRecordInReadOnlyModeUpToMaxOpen)
{
    vztest::WriteNationsFolder(dir);
    // One open mob is the limit, so the first record opened below already fills it.
    IniEnv ini(IniFor(dir.Path(), "MaxOpen=1\nReadOnly=1\n"));
    vz::TMainForm f;
    f.show();
    Open(f);

    ReturnOn({12, 2});
    vz::TMultPageDlg* w = SlotWindow(f, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->MobNumber(), 12);
    EXPECT_TRUE(w->ReadOnly());
    ASSERT_NE(w->UnitEditor(), nullptr);
    EXPECT_TRUE(w->UnitEditor()->isVisible());
    EXPECT_EQ(w->UnitEditor()->CurIndex(), 2);
    EXPECT_TRUE(rec.Boxes.empty());

    // The mob is open: its window shows the record, no other opens.
    ReturnOn({12, 1});
    EXPECT_EQ(w->UnitEditor()->CurIndex(), 1);
    EXPECT_TRUE(rec.Boxes.empty());

    // Another mob with every slot taken: the main window's message, nothing opened.
    ReturnOn({11, 1});
    EXPECT_EQ(rec.Lines(), QStringList {"Maximum Files Open | Limit Exceeded"});
    // The window opened first still holds its slot; the refused request did not replace it.
    EXPECT_EQ(SlotWindow(f, 1), w);
}

TEST_F(NationsFromMain, ARecordOfAMobOpenTwiceGoesToTheWindowActivatedLast)
{
    vztest::WriteNationsFolder(dir);
    IniEnv ini(IniFor(dir.Path()));
    vz::TMainForm f;
    f.show();
    // Row 11 of the list is MOB11. Selecting it twice opens two windows on the same mob, in slots
    // 1 and 2.
    f.findChild<QListWidget*>("ListBox1")->setCurrentRow(11);
    f.SelectItem(true);
    f.SelectItem(true);
    vz::TMultPageDlg* a = SlotWindow(f, 1);
    vz::TMultPageDlg* b = SlotWindow(f, 2);
    ASSERT_TRUE(a && b);
    Open(f);

    // Sent by hand to the window opened first, so that the order of activation, not of opening,
    // decides which one gets the record.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(a, &activate);
    ReturnOn({11, 12});
    ASSERT_NE(a->UnitEditor(), nullptr);
    EXPECT_EQ(a->UnitEditor()->CurIndex(), 12);
    EXPECT_TRUE(a->UnitEditor()->isVisible());

    // The index counts the activated window's document: its commit shows.
    vz::TUnitRec u = a->Document().Data().Units[12];
    u.Cost = 99;
    a->Document().CommitUnit(12, u);
    const vz::TNationsModel* m = nations->Model(0);
    // Read without a wait: a changed value shows as soon as it is committed. The 99 replaces the
    // 20 in the file, which is never saved here, so it must come from this window's document.
    EXPECT_EQ(m->data(m->index(m->RowOf({11, 12}), vz::NationsColumnOf(vz::TRecordKind::Unit, "Cost"))).toString(),
              "99");
    // The record went to a window already open, so no third one was made.
    EXPECT_EQ(SlotWindow(f, 3), nullptr);
    EXPECT_TRUE(rec.Boxes.empty());
}

} // namespace
