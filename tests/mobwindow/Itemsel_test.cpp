// The mob window: its lists, the dirty cycle, saving, closing, and the right click.
#include "Formvwr.h"
#include "Itemsel.h"
#include "Itemselseam.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include "Boxrecorder.h"
#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Hints.h"
#include "Listlines.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Progres.h"
#include "Resguard.h"
#include "Resguardseam.h"
#include "Testdir.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Boxes = vztest::TBoxRecorder;

// Opens a mob window over a document built in code and works it through its buttons, tabs and
// lists, which are found by their object names. Tests change the document by a commit or
// MarkChanged, and the window answers with the star in its title, the state of its save buttons
// and new list lines. Saves go to a temporary directory, message boxes are caught by a recorder so
// that none waits for a user, and counters tell how many editors and lines were made. Opened
// deletes the window if the test has not already led to that.
QListWidget* List(QWidget& w, const char* name) { return w.findChild<QListWidget*>(name); }
// Gives null if no button has that name. The callers use the result directly, so a renamed button
// ends the test program and does not just fail a check.
QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }

// A mob window over a document built in code, opened as the main window would.
struct Opened {
    // Must outlive the window, which has it as parent, and therefore comes first.
    QWidget Main;
    QPointer<vz::TMultPageDlg> W;
    Opened(const QString& dir, bool editMode = true, int number = 5)
    {
        W = new vz::TMultPageDlg(&Main);
        EXPECT_TRUE(W->FormCreate());
        vz::TMobData data;
        data.Units[1].Name = "Panther";
        data.Weapons[12].Name = "75mm L70";
        data.Formations[199].Name = "Last HQ";
        auto doc = std::make_unique<vz::TMobDocument>(number, dir);
        // Takes the identity of the file at the path that a save will write, so the document
        // starts out matching what is on disk there.
        doc->SetLoaded(data, vz::ReadFileIdentity(doc->FilePath()));
        QString title = vz::MobShortName(number) + " - Japan";
        if (!editMode)
            title += " (Read Only)";
        // The 2 is the slot number. The window gives it back in SlotFreed when it closes, and
        // ExitAndSaveWritesThenCloses checks for it.
        W->InitMob(std::move(doc), title, 2, &Main, editMode, true);
        W->show();
    }
    // W is already null if the window has deleted itself after closing, and deleting null does
    // nothing.
    ~Opened() { delete W.data(); }
    void Activate()
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(W, &e);
    }
};

TEST(Itemsel, FreshWindowShowsCleanListsOnTheUnitsPage)
{
    vztest::TestDir dir;
    Opened o(dir.Path());
    vz::TMultPageDlg& w = *o.W;
    EXPECT_EQ(w.windowTitle(), dir.Path() + "/MOB05 - Japan");
    EXPECT_EQ(w.width(), 445);
    EXPECT_EQ(w.ShortName(), "MOB05");
    // There is nothing to save in a window just opened, so both buttons that write the mob are
    // off.
    EXPECT_FALSE(Button(w, "SaveBtn")->isEnabled());
    EXPECT_FALSE(Button(w, "OKBtn")->isEnabled());
    EXPECT_FALSE(Button(w, "PrintBtn")->isEnabled());
    EXPECT_EQ(Button(w, "OKBtn")->accessibleName(), "Exit & Save");
    EXPECT_EQ(Button(w, "EditBtn")->text(), "Edit");
    EXPECT_EQ(w.findChild<QTabBar*>("TabSet")->currentIndex(), 0);

    struct Case {
        const char* Name;
        int Count;
        // Counted from 0, so row 11 is record 12. A record with no name still has its line, with
        // the number and the dash.
        int Row;
        QString Text;
    };
    const Case cases[] = {
        {"ListBoxUnit", 249, 0, "001 - Panther"},   {"ListBoxUnit", 249, 248, "249 - "},
        {"ListBoxWpn", 249, 11, "012 - 75mm L70"},  {"ListBoxWpn", 249, 6, "007 - "},
        {"ListBoxForm", 199, 198, "199 - Last HQ"},
    };
    for (const Case& c : cases) {
        QListWidget* list = List(w, c.Name);
        // The row read below would not exist in a shorter list, so a wrong count has to stop the
        // test.
        ASSERT_EQ(list->count(), c.Count) << c.Name;
        EXPECT_EQ(list->currentRow(), 0) << c.Name;
        EXPECT_EQ(list->item(c.Row)->text(), c.Text) << c.Name;
    }
}

TEST(Itemsel, DirtyCycleAfterActivationAndSave)
{
    vztest::TestDir dir;
    Opened o(dir.Path());
    vz::TMultPageDlg& w = *o.W;
    // A row away from the changed one, so that a list that jumps to the new line or back to the
    // top is noticed.
    List(w, "ListBoxUnit")->setCurrentRow(30);
    // What an editor's commit does: change the document, set Dirty.
    vz::TUnitRec renamed = w.Document().Data().Units[3];
    renamed.Name = "Renamed";
    // The commit alone must update the window. The activation comes later and is checked to change
    // nothing.
    w.Document().CommitUnit(3, renamed);
    // At once, without waiting for an activation; the selection stays where it was.
    EXPECT_TRUE(w.windowTitle().endsWith(" *"));
    EXPECT_TRUE(Button(w, "SaveBtn")->isEnabled());
    EXPECT_TRUE(Button(w, "OKBtn")->isEnabled());
    EXPECT_EQ(List(w, "ListBoxUnit")->item(2)->text(), "003 - Renamed");
    EXPECT_EQ(List(w, "ListBoxUnit")->currentRow(), 30);
    o.Activate();
    EXPECT_TRUE(w.windowTitle().endsWith(" *"));
    EXPECT_EQ(List(w, "ListBoxUnit")->currentRow(), 30);

    QTest::mouseClick(Button(w, "SaveBtn"), Qt::LeftButton);
    EXPECT_FALSE(w.Dirty());
    EXPECT_EQ(w.windowTitle(), dir.Path() + "/MOB05 - Japan");
    EXPECT_FALSE(Button(w, "SaveBtn")->isEnabled());
    // Read into a new object, so the checks concern the file on disk and not the data in memory.
    // Unit 1 shows that records nobody touched are written as well.
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 5, dir.Path()).Ok);
    EXPECT_EQ(back.Units[3].Name.Str(), "Renamed");
    EXPECT_EQ(back.Units[1].Name.Str(), "Panther");
}

TEST(Itemsel, FailedSavesAreReportedAndKeepTheWindowChanged)
{
    Boxes boxes;
    vztest::TestDir dir;
    dir.Write("afile", "x");
    Opened o(dir.File("afile")); // a "directory" that is a file: no write can succeed
    vz::TMultPageDlg& w = *o.W;
    // Marks the document as changed without touching a record, which is enough to switch on both
    // save buttons.
    w.Document().MarkChanged();
    o.Activate();
    // After a failed save, Exit & Save must behave like Save: report it once and keep the window
    // open with its changes.
    for (const char* button : {"SaveBtn", "OKBtn"}) {
        // Forgets the box of the button before, so the count of one holds for each button by
        // itself.
        boxes.Boxes.clear();
        QTest::mouseClick(Button(w, button), Qt::LeftButton);
        ASSERT_EQ(boxes.Boxes.size(), 1u) << button;
        EXPECT_EQ(boxes.Boxes[0].Caption, "File Save Error");
        EXPECT_TRUE(boxes.Boxes[0].Text.contains(dir.File("afile")));
        EXPECT_TRUE(w.Dirty());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.windowTitle().endsWith(" *"));
        EXPECT_TRUE(Button(w, "SaveBtn")->isEnabled());
    }
}

TEST(Itemsel, ExitAndSaveWritesThenCloses)
{
    vztest::TestDir dir;
    Opened o(dir.Path());
    // The spy is made before the click, since the signal comes while the window is closing.
    QSignalSpy freed(o.W.data(), &vz::TMultPageDlg::SlotFreed);
    o.W->Document().MarkChanged();
    o.Activate();
    QTest::mouseClick(Button(*o.W, "OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(vz::MobFileExists(dir.Path(), 5));
    ASSERT_EQ(freed.count(), 1);
    EXPECT_EQ(freed[0][0].toInt(), 2);
    // The window is deleted some time after it closes, so the test lets events run until the
    // pointer turns null.
    EXPECT_TRUE(vztest::WaitFor([&] { return o.W.isNull(); }));
}

TEST(Itemsel, ExitAndDiscardClosesWithoutAQuestionOrAWrite)
{
    Boxes boxes;
    vztest::TestDir dir;
    Opened o(dir.Path());
    QSignalSpy freed(o.W.data(), &vz::TMultPageDlg::SlotFreed);
    // Without a change there would be no reason to ask, and the missing question would prove
    // nothing.
    o.W->Document().MarkChanged();
    QTest::mouseClick(Button(*o.W, "CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(freed.count(), 1);
    EXPECT_TRUE(boxes.Boxes.empty());
    // The directory began without this mob, so any file here would come from the discarded window.
    EXPECT_FALSE(vz::MobFileExists(dir.Path(), 5));
    EXPECT_TRUE(vztest::WaitFor([&] { return o.W.isNull(); }));
}

TEST(Itemsel, ViewOnlyWindowAndHints)
{
    vztest::TestDir dir;
    Opened o(dir.Path(), false);
    EXPECT_EQ(Button(*o.W, "EditBtn")->text(), "View");
    EXPECT_TRUE(o.W->windowTitle().endsWith(" (Read Only)"));
    // Neither button alters the mob that is open, so both stay on in a read-only window.
    EXPECT_TRUE(Button(*o.W, "MoveBtn")->isEnabled());
    EXPECT_TRUE(Button(*o.W, "CSVBtn")->isEnabled());
    EXPECT_TRUE(vz::WindowHintsOn(o.W));
    EXPECT_EQ(Button(*o.W, "CSVBtn")->toolTip(), "Writes comma-separated outut file for spreadsheet or database input");
}

TEST(Itemsel, WriteCsvWritesTheThreeFiles)
{
    vztest::TestDir dir;
    Opened o(dir.Path());
    QTest::mouseClick(Button(*o.W, "CSVBtn"), Qt::LeftButton);
    // One file each for weapons, units and formations, named after the mob. Only that they have
    // content is checked here.
    for (const char* f : {"mob05w.csv", "mob05u.csv", "mob05f.csv"})
        EXPECT_FALSE(dir.Read(f).isEmpty()) << f;
}

TEST(Itemsel, EditorCreationFailureIsReportedAtFirstUseAndTheWindowGoesOn)
{
    Boxes boxes;
    vztest::TestDir dir;
    Opened o(dir.Path());
    vz::TMultPageDlg& w = *o.W;
    EXPECT_EQ(vz::EditorsMade(w), 0); // opening makes none
    // The failure is used up by the next attempt to make an editor, which is why the second Edit
    // below succeeds.
    vz::InjectResourceFailure(vz::TResourceFailure::Memory);
    w.EditBtnClick();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Caption, "Insufficient Memory!");
    // A failed attempt must not be counted or leave a half-made editor, or the next Edit would not
    // try again.
    EXPECT_EQ(vz::EditorsMade(w), 0);
    EXPECT_TRUE(w.isVisible());
    // The next Edit makes it; each kind is made once.
    w.EditBtnClick();
    ASSERT_NE(w.UnitEditor(), nullptr);
    EXPECT_TRUE(w.UnitEditor()->isVisible());
    // The first row is selected on opening, so the editor comes up on record 1.
    EXPECT_EQ(w.UnitEditor()->CurIndex(), 1);
    w.EditBtnClick();
    // The third Edit finds the editor already there and uses it again.
    EXPECT_EQ(vz::EditorsMade(w), 1);
    EXPECT_EQ(boxes.Boxes.size(), 1u);
}

TEST(Itemsel, RightClickBringsTheMainWindowUpWithoutMovingTheSelection)
{
    vztest::TestDir dir;
    Opened o(dir.Path());
    o.Main.show();
    o.W->activateWindow();
    // The mob window has to be the active one at the start, or the main window could be in front
    // without the right click.
    QApplication::setActiveWindow(o.W);
    QListWidget* units = List(*o.W, "ListBoxUnit");
    const QRect row5 = units->visualItemRect(units->item(5));
    QTest::mouseClick(units->viewport(), Qt::RightButton, {}, row5.center());
    // The change of the active window arrives through the event loop, so it is waited for and not
    // read at once.
    EXPECT_TRUE(vztest::WaitFor([&] { return QApplication::activeWindow() == &o.Main; }));
    EXPECT_EQ(units->currentRow(), 0);
    // A left click at the same point does move the selection, which proves that the right click
    // hit row 5 and not an empty spot.
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, row5.center());
    EXPECT_EQ(units->currentRow(), 5);
}

TEST(Itemsel, EditShowsTheEditorOfThePageAtTheSelectedRecord)
{
    vztest::TestDir dir;
    Opened o(dir.Path());
    struct Case {
        int Tab;
        const char* List;
        QDialog* Editor;
    };
    // Filling this table already makes the three editors through their accessors, so what the Edit
    // button is tested for is showing them.
    const Case cases[] = {
        {0, "ListBoxUnit", o.W->UnitEditor()},
        {1, "ListBoxWpn", o.W->WpnEditor()},
        {2, "ListBoxForm", o.W->FormEditor()},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.Editor, nullptr) << c.List;
        o.W->findChild<QTabBar*>("TabSet")->setCurrentIndex(c.Tab);
        List(*o.W, c.List)->setCurrentRow(11);
        QTest::mouseClick(Button(*o.W, "EditBtn"), Qt::LeftButton);
        EXPECT_TRUE(c.Editor->isVisible()) << c.List;
        // The window is the parent of its editors, and the check after the close relies on that.
        EXPECT_EQ(c.Editor->parent(), o.W.data());
        EXPECT_TRUE(c.Editor->windowTitle().contains("MOB05 - Japan")) << c.Editor->windowTitle().toStdString();
    }
    // The editors go with their window.
    QPointer<QDialog> editor = o.W->WpnEditor();
    // The editors are gone as soon as close returns, without waiting for events, although the
    // window object itself is deleted later.
    o.W->close();
    EXPECT_TRUE(editor.isNull());
}

TEST(Itemsel, TabsSwitchPagesAndHelpOpensItsTopic)
{
    std::vector<int> topics;
    // The hook writes into the local vector, so it has to be taken away again before the test
    // returns.
    vz::SetHelpHook([&](int t) { topics.push_back(t); });
    vztest::TestDir dir;
    Opened o(dir.Path());
    o.W->findChild<QTabBar*>("TabSet")->setCurrentIndex(2);
    // Tests visibility and not just the tab's index, since a tab could change without its page.
    EXPECT_TRUE(List(*o.W, "ListBoxForm")->isVisible());
    EXPECT_FALSE(List(*o.W, "ListBoxUnit")->isVisible());
    QTest::mouseClick(Button(*o.W, "HelpBtn"), Qt::LeftButton);
    EXPECT_EQ(topics, std::vector<int> {2000});
    vz::SetHelpHook(nullptr);
}

} // namespace

// The steps build on each other and must run in this order: undo takes back the commit, redo
// restores it, save keeps it, and the new version replaces everything. After each one the lines
// rebuilt and the signs of a change are compared.
TEST(Itemsel, EachChangeOfTheDocumentShowsAtOnceInTheLinesItConcerns)
{
    vztest::TestDir dir;
    Opened o(dir.Path());
    vz::TMultPageDlg& w = *o.W;
    vz::TMobDocument& doc = w.Document();
    List(w, "ListBoxWpn")->setCurrentRow(40);
    // Copied before the first step, so it still holds weapon 12 as "75mm L70". That is why the
    // last step brings the old name back.
    vz::TMobData newer = doc.Data();
    newer.Units[9].Name = "From disk";
    struct Step {
        const char* What;
        std::function<void()> Act;
        int Lines; // list lines made again
        // Whether there is something to save afterwards. Undo returns to the state that was
        // loaded, so it gives false just as a save does.
        bool Changed;
        const char* Line; // weapon 12's line afterwards
    };
    // A single record costs one line and a save none. A new version rebuilds all three lists: 249
    // units, 249 weapons and 199 formations make 697.
    const Step steps[] = {
        {"commit",
         [&] {
             vz::TWeaponRec r = doc.Data().Weapons[12];
             r.Name = "88mm L71";
             doc.CommitWeapon(12, r);
         },
         1, true, "012 - 88mm L71"},
        {"undo", [&] { w.UndoBtnClick(); }, 1, false, "012 - 75mm L70"},
        {"redo", [&] { w.RedoBtnClick(); }, 1, true, "012 - 88mm L71"},
        {"save", [&] { w.SaveBtnClick(); }, 0, false, "012 - 88mm L71"},
        {"new version", [&] { doc.LoadNewVersion(newer, vz::ReadFileIdentity(doc.FilePath())); }, 697, false,
         "012 - 75mm L70"},
    };
    for (const Step& s : steps) {
        // The counter runs on for the life of the window, so each step is measured by the
        // difference.
        const int before = vz::ListLinesBuilt(w);
        s.Act();
        EXPECT_EQ(vz::ListLinesBuilt(w) - before, s.Lines) << s.What;
        EXPECT_EQ(w.windowTitle().endsWith(" *"), s.Changed) << s.What;
        EXPECT_EQ(Button(w, "SaveBtn")->isEnabled(), s.Changed) << s.What;
        EXPECT_EQ(Button(w, "OKBtn")->isEnabled(), s.Changed) << s.What;
        EXPECT_EQ(List(w, "ListBoxWpn")->item(11)->text(), s.Line) << s.What;
        EXPECT_EQ(List(w, "ListBoxWpn")->currentRow(), 40) << s.What; // the user's place stays
    }
    // Unit 9 was changed only in the new version, so its name proves that the units list was
    // refilled too.
    EXPECT_EQ(List(w, "ListBoxUnit")->item(8)->text(), "009 - From disk");
    // Activation rebuilds nothing.
    const int before = vz::ListLinesBuilt(w);
    o.Activate();
    EXPECT_EQ(vz::ListLinesBuilt(w), before);
}

TEST(Itemsel, EditorsAreMadeOnFirstUseEachKindOnce)
{
    vztest::TestDir dir;
    {
        Opened o(dir.Path());
        o.W->close(); // opened and closed without Edit
        // The window can still be asked here because closing it only schedules its deletion.
        EXPECT_EQ(vz::EditorsMade(*o.W), 0);
    }
    Opened o(dir.Path());
    vz::TMultPageDlg& w = *o.W;
    // Six Edits over two rounds and three pages, but the second round must find the editors of the
    // first, so three are counted.
    for (int round = 0; round < 2; ++round)
        for (int page = 0; page < 3; ++page) {
            w.TabSetClick(page);
            w.findChild<QTabBar*>("TabSet")->setCurrentIndex(page);
            w.EditBtnClick();
        }
    EXPECT_EQ(vz::EditorsMade(w), 3);
    // Made late, an editor shows what it would have shown made at opening.
    EXPECT_EQ(w.FormEditor()->windowTitle(), "Formations: " + dir.Path() + "/MOB05 - Japan");
    // No row was chosen on the formations page, so its editor opens on the first record.
    EXPECT_EQ(w.FormEditor()->CurIndex(), 1);
}
