// The main window: the mob list of a directory, opening mobs into registry slots,
// the switches, the status line, exit, and the list's rebuild after a save-as.
#include "Maindlg.h"

#include "Editorsettings.h"
#include "Foldermodel.h"
#include "Hints.h"
#include "Itemsel.h"
#include "Listlines.h"
#include "Mobdoc.h"
#include "Mover.h"
#include "Reftables.h"
#include "Resguard.h"
#include "Resguardseam.h"
#include "Shellfix.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using vztest::IniEnv;
using vztest::IniFor;
using vztest::WriteMob;

// The widgets are found by object name, which makes those names part of what the form must keep. A
// renamed widget gives a null pointer here.
QListWidget* List(vz::TMainForm& f) { return f.findChild<QListWidget*>("ListBox1"); }
QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
QAction* Action(vz::TMainForm& f, const char* name) { return f.findChild<QAction*>(name); }
// The result is null when the slot has no window or its window is already destroyed. Slots count
// from 1, the number FirstFree gives while nothing is open.
vz::TMultPageDlg* SlotWindow(vz::TMainForm& f, int s)
{
    return qobject_cast<vz::TMultPageDlg*>(f.MobSlots()[s].Window.data());
}

// As soon as one mob file exists, the list holds a line for each number from 0 to 50, and those
// without a file start with " ? ". Row and mob number are therefore the same, which the other
// tests here rely on.
TEST(Maindlg, ListsTheDirectoryWithOnlyMob07)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 7);
    // The settings must be in place before the form is made, because its constructor already reads
    // them and fills the list.
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    EXPECT_EQ(f.windowTitle(), "Vizuzor For Windows");
    EXPECT_EQ(f.width(), 620);
    EXPECT_EQ(f.maximumWidth(), 620);
    EXPECT_EQ(f.WorkDir(), mobs.Path());
    QListWidget* list = List(f);
    ASSERT_EQ(list->count(), 51);
    // The selection starts on the mob that exists and not on row 0, so Edit works without a choice
    // being made first.
    EXPECT_EQ(list->currentRow(), 7);
    EXPECT_EQ(list->item(7)->text(), "MOB07 - " + vz::NationName(7));
    EXPECT_EQ(list->item(9)->text(), " ? MOB09 - " + vz::NationName(9));
    EXPECT_EQ(list->item(10)->text(), " ? MOB10 - " + vz::NationName(10));
    for (int n = 0; n <= 50; ++n) {
        if (n == 7)
            continue;
        EXPECT_TRUE(list->item(n)->text().startsWith(" ? MOB")) << n;
    }
    EXPECT_TRUE(Button(f, "EditBtn")->isEnabled());
    EXPECT_TRUE(f.MobExists()[7]);
    EXPECT_TRUE(rec.Boxes.empty());
}

// Typed letters are matched with the nation names and digits with the mob number, although the
// visible lines begin with "MOB" or " ? ".
TEST(Maindlg, TypingOnTheMobListGoesToThatNumberOrNation)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 7);
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    QListWidget* list = List(f);
    list->setFocus();
    QTest::keyClicks(list, "jap");
    EXPECT_EQ(list->currentRow(), 5);
    // Without the pause, "42" would be added to "jap" as one search word and match nothing.
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new word after a pause
    QTest::keyClicks(list, "42");
    EXPECT_EQ(list->currentRow(), 42);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(list, "qqq"); // no nation begins so: the line stays
    EXPECT_EQ(list->currentRow(), 42);
    EXPECT_TRUE(rec.Boxes.empty());
}

TEST(Maindlg, EmptyDirectoryGivesAnEmptyListAndOpensNothing)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    // The name has the right form but 51 is outside 0 to 50, so it does not count as a mob and the
    // list stays empty, without 51 lines of missing ones.
    mobs.Write("mob51", "not a mob number");
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    EXPECT_EQ(List(f)->count(), 0);
    EXPECT_FALSE(f.ListFilled());
    EXPECT_FALSE(Button(f, "EditBtn")->isEnabled());
    // The menu item and the direct call both go past the disabled button, so opening must itself
    // cope with a list that has no current line: no box, and no slot taken.
    Action(f, "Edit1")->trigger();
    f.SelectItem(true);
    EXPECT_TRUE(rec.Boxes.empty());
    EXPECT_EQ(f.MobSlots().FirstFree(), 1);
}

TEST(Maindlg, MaxOpenOneRefusesASecondMobUntilTheFirstCloses)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 3);
    IniEnv ini(IniFor(mobs.Path(), "MaxOpen=1\n"));
    vz::TMainForm f;
    f.show();
    // The only mob is number 3, so it is already selected and the click opens it.
    QTest::mouseClick(Button(f, "EditBtn"), Qt::LeftButton);
    vz::TMultPageDlg* first = SlotWindow(f, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->MobNumber(), 3);
    EXPECT_EQ(first->Title(), "MOB03 - " + vz::NationName(3));
    EXPECT_EQ(first->Document().Data().Units[1].Name.Str(), "Tiger");
    EXPECT_TRUE(rec.Boxes.empty());

    // The first window takes the single slot allowed, so this request ends in a box and opens
    // nothing.
    f.SelectItem(true);
    EXPECT_EQ(rec.Lines(), QStringList {"Maximum Files Open | Limit Exceeded"});

    first->close();
    // A closed window is destroyed later, from the event loop, so the test has to let events run
    // before it looks at the slot.
    ASSERT_TRUE(vztest::WaitFor([&] { return f.MobSlots()[1].Window.isNull(); }));
    EXPECT_FALSE(f.MobSlots()[1].Used);
    f.SelectItem(true);
    ASSERT_NE(SlotWindow(f, 1), nullptr);
    // The count is still 1 from the earlier refusal: the second opening worked without a new box.
    EXPECT_EQ(rec.Boxes.size(), 1u);
}

// Each window loads its own document, so an edit in one must not show in the other even though
// both stand for the same file.
TEST(Maindlg, SameMobTwiceGivesTwoIndependentWindows)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 0);
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    f.SelectItem(true);
    f.SelectItem(true);
    vz::TMultPageDlg* a = SlotWindow(f, 1);
    vz::TMultPageDlg* b = SlotWindow(f, 2);
    ASSERT_TRUE(a && b);
    // This is a copy of the record; the document changes when CommitUnit is given the copy back.
    vz::TUnitRec changed = a->Document().Data().Units[1];
    changed.Name = "Changed";
    a->Document().CommitUnit(1, changed);
    EXPECT_EQ(b->Document().Data().Units[1].Name.Str(), "Tiger");
    EXPECT_EQ(b->Slot(), 2);
}

// The size is checked on opening but does not prevent it: 100 bytes in place of 44,500 give one
// warning, and the records beyond byte 100 read as empty.
TEST(Maindlg, AMobOfTheWrongSizeOpensAndIsToldOnce)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    mobs.Write("mob05", QByteArray(100, '\0'));
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    f.findChild<QListWidget*>("ListBox1")->setCurrentRow(5);
    f.SelectItem(true);
    ASSERT_TRUE(SlotWindow(f, 1));
    EXPECT_EQ(rec.Lines(),
              QStringList {"mob05 is 100 bytes long, not 44,500: it may be damaged. Records beyond its end "
                           "read as empty; saving writes a whole mob file. | Warning"});
    // The box belongs to a window here, unlike the ownerless ones of the resource guard.
    EXPECT_TRUE(rec.Boxes[0].HasOwner);
    EXPECT_EQ(mobs.Read("mob05").size(), 100); // opening changed nothing
}

// ReadOnly=1 in the settings makes EditMode false, and the form passes that mode on for each
// window it opens.
TEST(Maindlg, ViewOnlyModeTitlesAndToggles)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 5);
    IniEnv ini(IniFor(mobs.Path(), "ReadOnly=1\n"));
    vz::TMainForm f;
    EXPECT_FALSE(f.EditMode());
    EXPECT_EQ(Button(f, "EditBtn")->text(), "View Mob");
    EXPECT_TRUE(Action(f, "ReadOnly1")->isChecked());
    f.SelectItem(f.EditMode());
    vz::TMultPageDlg* w = SlotWindow(f, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ReadOnly());
    EXPECT_TRUE(w->windowTitle().endsWith("MOB05 - " + vz::NationName(5) + " (Read Only)"))
        << w->windowTitle().toStdString();
    EXPECT_EQ(Button(*w, "EditBtn")->text(), "View");

    // The switch changes the form and the windows opened from now on. The window opened above
    // keeps the mode it was given.
    Action(f, "ReadOnly1")->trigger();
    EXPECT_TRUE(f.EditMode());
    EXPECT_EQ(Button(f, "EditBtn")->text(), "Edit Mob");
    EXPECT_FALSE(Action(f, "ReadOnly1")->isChecked());
    EXPECT_TRUE(w->ReadOnly()); // windows already open keep their mode
}

// Whatever stops an opening, nothing may stay behind: slot 1 is free again and no window remains
// as a child of the form.
TEST(Maindlg, OpeningFailuresLeaveTheSlotFree)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 2);
    WriteMob(mobs, 4);
    // mob05 is a link to nowhere: listed as missing, never opened.
    ASSERT_TRUE(QFile::link(mobs.File("gone"), mobs.File("mob05")));
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    QListWidget* list = List(f);
    ASSERT_EQ(list->count(), 51);

    struct Case {
        int Row;
        vz::TResourceFailure Failure;
        QStringList Boxes;
    };
    // A missing file gives one box. A resource failure gives two, the guard's own followed by the
    // one about the file limit, as the opening then returns without a slot.
    const Case cases[] = {
        {5, vz::TResourceFailure::None, {"Try changing your current directory ! | File Not Found"}},
        {2,
         vz::TResourceFailure::Memory,
         {"Close some windows | Insufficient Memory!", "Maximum Files Open | Limit Exceeded"}},
        {2,
         vz::TResourceFailure::Resources,
         {"Close some windows | Insufficient resources!", "Maximum Files Open | Limit Exceeded"}},
    };
    for (const Case& c : cases) {
        rec.Boxes.clear();
        list->setCurrentRow(c.Row);
        // The failure is armed last because the first resource check uses it up; a check made
        // earlier would leave SelectItem to succeed.
        vz::InjectResourceFailure(c.Failure);
        f.SelectItem(true);
        EXPECT_EQ(rec.Lines(), c.Boxes);
        EXPECT_EQ(f.MobSlots().FirstFree(), 1);
        EXPECT_TRUE(f.findChildren<vz::TMultPageDlg*>().isEmpty());
    }
    // A file removed since the list was filled.
    rec.Boxes.clear();
    // The list still shows mob04 as present, so the opening has to look at the disk again and not
    // trust the list. The user gets the same box as for a file missing from the start.
    QFile::remove(mobs.File("mob04"));
    list->setCurrentRow(4);
    f.SelectItem(true);
    EXPECT_EQ(rec.Lines(), QStringList {"Try changing your current directory ! | File Not Found"});
    EXPECT_TRUE(f.findChildren<vz::TMultPageDlg*>().isEmpty());
}

// A folder that cannot be entered costs one warning, and the form falls back to the process's
// current directory.
TEST(Maindlg, UnreachableDefaultDirWarnsAndStartsInTheCurrentDirectory)
{
    vztest::Recorded rec;
    IniEnv ini(IniFor("/no/such/dir"));
    vztest::TestDir cwd;
    QDir::setCurrent(cwd.Path());
    vz::TMainForm f;
    ASSERT_EQ(rec.Boxes.size(), 1u);
    EXPECT_EQ(rec.Boxes[0].BoxKind, vz::TBoxRecord::Warning);
    EXPECT_EQ(rec.Boxes[0].Text, "Cannot find default directory directory, starting in Vizuzor .exe dir");
    // The temporary folder may be reached through a link, and the form reports the resolved path,
    // so the expected one is resolved too.
    EXPECT_EQ(f.WorkDir(), QDir::toNativeSeparators(QDir(cwd.Path()).canonicalPath()));
    // The fallback holds for this run and is not written back, so a folder that is just out of
    // reach for now is used again later.
    EXPECT_EQ(ini.Read(), IniFor("/no/such/dir")); // the file keeps its value
}

// A relative folder counts from the current directory: "mobs" becomes the start folder plus
// "/mobs", and an empty value the start folder itself.
TEST(Maindlg, RelativeAndEmptyDefaultDirsStartWhereTheProgramStarted)
{
    vztest::Recorded rec;
    vztest::TestDir start;
    QDir(start.Path()).mkdir("mobs");
    WriteMob(start, 9);
    const QString canonical = QDir::toNativeSeparators(QDir(start.Path()).canonicalPath());
    for (auto [defaultDir, expected] :
         {std::pair {QString("mobs"), canonical + "/mobs"}, std::pair {QString(), canonical}}) {
        IniEnv ini(IniFor(defaultDir));
        // The directory is set anew in each pass, so "mobs" and the empty value start from the
        // same place whatever the form before did to it.
        QDir::setCurrent(start.Path());
        vz::TMainForm f;
        EXPECT_EQ(f.WorkDir(), expected);
        EXPECT_TRUE(rec.Boxes.empty());
        // The folder "mobs" exists but is empty, so its list is empty as well. Just the pass with
        // the empty setting sees mob09.
        EXPECT_EQ(f.ListFilled(), defaultDir.isEmpty()); // mob09 lies in the start directory
    }
}

// Without open mobs the form closes at once. With one open it asks first, and the answer decides
// over the form and the mob windows together.
TEST(Maindlg, ExitAsksOnlyWhileMobsAreOpen)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 1);
    IniEnv ini(IniFor(mobs.Path()));
    {
        vz::TMainForm f;
        f.show();
        QSignalSpy closed(&f, &vz::TMainForm::Closed);
        QTest::mouseClick(Button(f, "CancelBtn"), Qt::LeftButton);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(rec.Boxes.empty());
    }
    vz::TMainForm f;
    f.show();
    f.SelectItem(true);
    // A guarded pointer is needed because the window is destroyed during the test; a plain one
    // would dangle at the last check.
    QPointer<vz::TMultPageDlg> w = SlotWindow(f, 1);
    ASSERT_TRUE(w);
    QSignalSpy closed(&f, &vz::TMainForm::Closed);
    // The recorder answers the question with No, so the form and the mob window must both still be
    // visible below.
    rec.Yes = false;
    Action(f, "Exit1")->trigger();
    ASSERT_EQ(rec.Boxes.size(), 1u);
    EXPECT_EQ(rec.Boxes[0].BoxKind, vz::TBoxRecord::Question);
    EXPECT_EQ(rec.Boxes[0].Text, "Mob(s) still open. Exit now?");
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(w && w->isVisible());
    rec.Yes = true;
    f.CancelBtnClick();
    EXPECT_EQ(closed.count(), 1);
    // There is no waiting here, unlike after closing a single window: the mob windows are gone by
    // the time the handler returns.
    EXPECT_TRUE(w.isNull()); // the mob windows are destroyed
}

// A save-as changes the directory behind the list's back. The list is rebuilt when the form is
// next activated, not during the save.
TEST(Maindlg, ActivationShowsResourcesAndRebuildsAStaleList)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 7);
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    f.SelectItem(true);
    vz::TMultPageDlg* w = SlotWindow(f, 1);
    ASSERT_NE(w, nullptr);

    // Save-as into the working directory under a number without a file.
    vz::TMoveDlg& mover = vz::MoveDlg();
    // The dialog is given its document first; row 12, a number without a file, is then chosen as
    // the target.
    mover.PrepareFor(w->Document(), true, w->ShortName());
    mover.findChild<QListWidget*>("ListBox1")->setCurrentRow(12);
    ASSERT_TRUE(mover.SaveBtnClick(false));
    EXPECT_TRUE(List(f)->item(12)->text().startsWith(" ? ")); // not before activation

    // The handler is called directly, so the test does not depend on a window system to activate
    // the form.
    f.FormActivate();
    EXPECT_EQ(List(f)->item(12)->text(), "MOB12 - " + vz::NationName(12));
    const QString status = f.findChild<QLabel*>("StatusLine")->text();
    // The figures vary with the machine, so the pattern fixes the wording and leaves the numbers
    // open.
    EXPECT_TRUE(QRegularExpression("^System Resources \\d+%, User Resources \\d+%$").match(status).hasMatch())
        << status.toStdString();
}

TEST(Maindlg, HintsHelpAndDirectoryChanges)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    WriteMob(mobs, 7);
    vztest::TestDir other;
    WriteMob(other, 20);
    IniEnv ini(IniFor(mobs.Path(), "Hints=1\n"));
    vz::TMainForm f;
    EXPECT_TRUE(Action(f, "Hints1")->isChecked());
    EXPECT_EQ(Action(f, "ReadOnly1")->statusTip(), "Sets REad Only Mode");
    EXPECT_EQ(Button(f, "PasteBtn")->toolTip(), "Manage Paste Buffers");
    // One switch governs three kinds of hint: the tooltips of the window, the status tips of the
    // actions, which are set to empty, and the tooltips of the menus.
    Action(f, "Hints1")->trigger();
    EXPECT_FALSE(f.HintsOn());
    EXPECT_FALSE(vz::WindowHintsOn(&f));
    EXPECT_EQ(Action(f, "ReadOnly1")->statusTip(), "");
    EXPECT_EQ(Action(f, "AboutVizuzor1")->statusTip(), "");
    for (QMenu* m : f.findChildren<QMenu*>())
        EXPECT_FALSE(m->toolTipsVisible()) << m->objectName().toStdString();

    // Menu hints show on the status line over its own text, which then returns.
    auto* status = f.findChild<QLabel*>("StatusLine");
    // Activation writes the form's own text, which is kept here to compare with once the menu hint
    // is over.
    f.FormActivate();
    const QString own = status->text();
    QStatusTipEvent tip("Opens the selected mob");
    QApplication::sendEvent(&f, &tip);
    EXPECT_EQ(status->text(), "Opens the selected mob");
    // Qt reports the end of a hint as a status tip with an empty text, and that is the sign to
    // bring the old text back.
    QStatusTipEvent none("");
    QApplication::sendEvent(&f, &none);
    EXPECT_EQ(status->text(), own);

    QTest::mouseClick(Button(f, "HelpBtn"), Qt::LeftButton);
    Action(f, "Contents1")->trigger();
    EXPECT_EQ(rec.Topics, (std::vector<int> {1000, 1}));

    // Picking a folder in the tree lists that folder.
    auto* tree = f.findChild<QTreeView*>("DirectoryListBox1");
    auto* model = qobject_cast<vz::TFolderModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(other.Path());
    // The row must be in view first, as visualRect is empty for one that is not and the click
    // would miss it.
    tree->scrollTo(folder);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(folder).center());
    EXPECT_EQ(f.WorkDir(), other.Path());
    EXPECT_EQ(f.findChild<QLabel*>("CurrentDir")->text(), other.Path());
    // The new folder holds just mob20, so the selection moves there, and mob07 now counts as
    // missing.
    EXPECT_EQ(List(f)->currentRow(), 20);
    EXPECT_TRUE(List(f)->item(7)->text().startsWith(" ? "));

    // A folder that cannot be entered is reported and changes nothing.
    other.Write("plainfile", "x");
    // The tree would not offer a plain file, so the handler is called with its path directly. The
    // working folder is tested before anything is switched over, and the old one stays.
    f.DirectoryListBox1Change(other.File("plainfile"));
    ASSERT_EQ(rec.Boxes.size(), 1u);
    EXPECT_TRUE(rec.Boxes[0].Text.contains("plainfile"));
    EXPECT_EQ(f.WorkDir(), other.Path());

    // Choosing a drive lists its root.
    auto* drives = f.findChild<QComboBox*>("DriveComboBox1");
    const int root = drives->findData(QStringLiteral("/"));
    ASSERT_GE(root, 0);
    // Setting the index from code does not emit activated, which stands for a choice made by the
    // user, so the signal is emitted by hand.
    emit drives->activated(root);
    EXPECT_EQ(f.WorkDir(), "/");
}

// Each dialog is opened twice: once normally, where it must run modally and can be cancelled, and
// once with an injected failure, where the guard's box takes its place.
TEST(Maindlg, DialogsOpenModallyAndObeyTheResourceGuard)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    IniEnv ini(IniFor(mobs.Path(), "PixDir=d:\\game\\pic\n"));
    vz::TMainForm f;
    EXPECT_EQ(vz::PixDir(), "d:\\game\\pic");
    auto* status = f.findChild<QLabel*>("StatusLine");
    struct Case {
        const char* Item;
        const char* Class;
        const char* Title;
    };
    // The class name shows that the right dialog came up. A null title means that the title is not
    // checked.
    const Case cases[] = {
        {"AboutVizuzor1", "vz::TAboutBox", "About Vizuzor"},
        {"Preferences1", "vz::TOptionsDlg", "Setting Preferences"},
        {"PasteBuffers1", "vz::TPasteBufferShowDlg", nullptr},
    };
    for (const Case& c : cases) {
        QString statusInside;
        // trigger() returns after the dialog has closed, so the status text must be taken from
        // inside, before reject() ends the dialog.
        auto seen = vztest::AnswerNextModal([&](QWidget* w) {
            statusInside = status->text();
            static_cast<QDialog*>(w)->reject();
        });
        Action(f, c.Item)->trigger();
        EXPECT_TRUE(seen->Seen) << c.Item;
        EXPECT_EQ(seen->ClassName, c.Class);
        if (c.Title) {
            EXPECT_EQ(seen->WindowTitle, c.Title);
        }
        if (QString(c.Item) == "Preferences1") {
            EXPECT_EQ(statusInside, "Reading Ini file..");
        }
    }
    EXPECT_TRUE(rec.Boxes.empty()) << rec.Lines().join("; ").toStdString();
    EXPECT_EQ(ini.Read(), IniFor(mobs.Path(), "PixDir=d:\\game\\pic\n")); // Cancel wrote nothing

    for (const char* item : {"AboutVizuzor1", "PasteBuffers1", "Preferences1"}) {
        rec.Boxes.clear();
        vz::InjectResourceFailure(vz::TResourceFailure::Resources);
        // This time no dialog is expected. The watcher is still set, so that one opening by
        // mistake is noticed and closed and does not block the test.
        auto seen = vztest::AnswerNextModal(0, 300);
        Action(f, item)->trigger();
        EXPECT_EQ(rec.Lines(), QStringList {"Close some windows | Insufficient resources!"}) << item;
        // The condition is never met, so this just runs the event loop for 400, longer than the
        // 300 given to the watcher. A dialog that opened late would still be seen before the
        // check.
        vztest::WaitFor([&] { return false; }, 400);
        EXPECT_FALSE(seen->Seen) << item;
    }
}

} // namespace
