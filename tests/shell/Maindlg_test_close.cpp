// The main window's ways out with mobs open: Exit and the frame ask the save question
// for each mob holding changes; a Cancel, or a failed Save, stops the exit.
#include "Maindlg.h"

#include "Dirtree.h"
#include "Itemsel.h"
#include "Mobdoc.h"
#include "Reftables.h"
#include "Shellfix.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vztest::IniEnv;
using vztest::IniFor;
using vztest::WriteMob;

// Every box recorded; the save questions answered from a queue (empty: Cancel).
struct SaveAnswers : vztest::TBoxRecorder {
    SaveAnswers() { Save = vz::TSaveAnswer::Cancel; }
};

// mob02 (changed in its window) and mob03 (clean) open from one folder.
struct TwoOpen {
    vztest::TestDir Mobs;
    // Members are built in this order, so the folder exists before its path goes into the ini, and
    // both outlive the form, which is destroyed first.
    IniEnv Ini {IniFor(Mobs.Path())};
    std::unique_ptr<vz::TMainForm> F;
    // A QPointer turns null once its window is deleted, so the tests can tell a closed window from
    // one that is still there without touching a dead object.
    QPointer<vz::TMultPageDlg> Dirty, Clean;
    TwoOpen()
    {
        WriteMob(Mobs, 2);
        WriteMob(Mobs, 3);
        F = std::make_unique<vz::TMainForm>();
        F->show();
        // The row equals the mob number, because the list shows a line for missing mobs too.
        Dirty = OpenRow(2);
        Clean = OpenRow(3);
        // The record is copied, edited and handed back through CommitUnit, which is what marks the
        // mob as changed. The file on disk keeps the old name until a save.
        vz::TUnitRec u = Dirty->Document().Data().Units[1];
        u.Name = "Edited";
        Dirty->Document().CommitUnit(1, u);
    }
    vz::TMultPageDlg* OpenRow(int n)
    {
        F->findChild<QListWidget*>("ListBox1")->setCurrentRow(n);
        // The free slot has to be read before SelectItem: opening the mob takes that slot, and
        // afterwards FirstFree would name a different one.
        const int slot = F->MobSlots().FirstFree();
        F->SelectItem(true);
        return qobject_cast<vz::TMultPageDlg*>(F->MobSlots()[slot].Window.data());
    }
    QString Question() const { return "Save changes to MOB02 - " + vz::NationName(2) + "?"; }
    QByteArray Mob02() const { return Mobs.Read("mob02"); }
};

} // namespace

TEST(MaindlgClose, ExitAsksOnceForTheDirtyMobAndCancelKeepsBoth)
{
    SaveAnswers a;
    TwoOpen t;
    ASSERT_TRUE(t.Dirty && t.Clean);
    // The spy counts only signals sent after it is connected, so it is set up before the exit is
    // tried.
    QSignalSpy closed(t.F.get(), &vz::TMainForm::Closed);
    t.F->findChild<QAction*>("Exit1")->trigger();
    EXPECT_EQ(a.Texts(), QStringList {t.Question()}); // not "Mob(s) still open. Exit now?"
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(t.F->isVisible());
    EXPECT_TRUE(t.Dirty && t.Dirty->isVisible() && t.Dirty->Dirty());
    EXPECT_TRUE(t.Clean && t.Clean->isVisible());

    a.Boxes.clear();
    // The queue holds a single answer. A second question would fall back to Cancel and stop the
    // exit, so the Closed count below also shows that one question was enough.
    a.SaveQueue = {vz::TSaveAnswer::Save};
    t.F->CancelBtnClick();
    EXPECT_EQ(a.Texts(), QStringList {t.Question()});
    EXPECT_EQ(closed.count(), 1);
    // The file is decoded again from disk, which shows that the answer wrote the edit and did not
    // merely let the window close.
    vz::TMobData back;
    vz::DecodeMob(t.Mob02(), back);
    EXPECT_EQ(back.Units[1].Name.Str(), "Edited");
}

TEST(MaindlgClose, AFailedSaveStopsTheExit)
{
    SaveAnswers a;
    TwoOpen t;
    // mob02 turns into a folder: the save cannot replace it.
    QFile::remove(t.Mobs.File("mob02"));
    QDir(t.Mobs.Path()).mkdir("mob02");
    // An entry inside keeps the folder from being removed like an empty one, so the save cannot
    // clear the name out of its way.
    QDir(t.Mobs.File("mob02")).mkdir("inside");
    a.SaveQueue = {vz::TSaveAnswer::Save};
    QSignalSpy closed(t.F.get(), &vz::TMainForm::Closed);
    t.F->CancelBtnClick();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(t.Dirty && t.Dirty->isVisible() && t.Dirty->Dirty());
    EXPECT_TRUE(t.Clean && t.Clean->isVisible());
    // The save question is recorded along with the error, so the boxes are searched for the
    // caption instead of relying on a position.
    bool reported = false;
    for (const auto& b : a.Boxes)
        reported |= b.Caption == "File Save Error";
    EXPECT_TRUE(reported);
}

TEST(MaindlgClose, TheFrameAsksForADirtyMobAndDiscardEndsAtOnce)
{
    SaveAnswers a;
    TwoOpen t;
    // The file's bytes are kept from before the exit. The committed edit lives only in the
    // document, so after Discard they must match exactly.
    const QByteArray before = t.Mob02();
    QSignalSpy closed(t.F.get(), &vz::TMainForm::Closed);
    // The queue is still empty, so the question gets Cancel. QWidget::close() returns false when
    // the close event is refused.
    EXPECT_FALSE(t.F->close()); // Cancel
    EXPECT_EQ(a.Texts(), QStringList {t.Question()});
    EXPECT_EQ(closed.count(), 0);

    a.Boxes.clear();
    a.SaveQueue = {vz::TSaveAnswer::Discard};
    EXPECT_TRUE(t.F->close());
    EXPECT_EQ(a.Texts(), QStringList {t.Question()});
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(t.Mob02(), before);
    // No event loop runs between close() and this check, so both windows must already be deleted
    // when close() returns.
    EXPECT_TRUE(t.Clean.isNull() && t.Dirty.isNull());
}

namespace {
// Runs the command in a separate process, so the change reaches the folder from outside the
// program. The ASSERT macros need a void function and leave only this one on failure; the calling
// test goes on.
void Shell(const QString& command)
{
    QProcess p;
    p.start("/bin/sh", {"-c", command});
    ASSERT_TRUE(p.waitForFinished(5000));
    ASSERT_EQ(p.exitCode(), 0) << command.toStdString();
}

// Copies the texts of the list in row order, so two states can be compared as a whole.
QStringList Lines(vz::TMainForm& f)
{
    QStringList lines;
    auto* list = f.findChild<QListWidget*>("ListBox1");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}
} // namespace

TEST(MaindlgFolder, TheListFollowsFilesMadeRemovedAndRenamedByAnotherProcess)
{
    SaveAnswers a;
    vztest::TestDir mobs;
    WriteMob(mobs, 7);
    WriteMob(mobs, 9);
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Watching starts after the first paint.
    ASSERT_TRUE(vztest::WaitFor([&] { return f.findChild<vz::TDirBrowser*>()->Watching(); }));
    auto* list = f.findChild<QListWidget*>("ListBox1");
    // No step below touches mob 9, so a refresh that loses the user's place shows up as a changed
    // current row.
    list->setCurrentRow(9);
    // The item is looked up on every call, so no item pointer is held while the list may be
    // refreshed.
    const auto line = [&](int n) { return list->item(n)->text(); };
    const QString dir = mobs.Path();

    struct Step {
        QString Command;
        int Number;
        bool Found;
    };
    // The steps depend on their order: the first makes mob13 and the last renames it. The capital
    // letters of MOB21 check that names match in either case.
    const Step steps[] = {
        {"cp '" + dir + "/mob07' '" + dir + "/mob13'", 13, true},
        {"rm '" + dir + "/mob07'", 7, false},
        {"mv '" + dir + "/mob13' '" + dir + "/MOB21'", 21, true}, // and 13 goes
    };
    for (const Step& s : steps) {
        Shell(s.Command);
        // The news of a change arrives through the event loop some time after the command ends, so
        // the line is polled for up to three seconds.
        EXPECT_TRUE(vztest::WaitFor([&] { return line(s.Number) == vz::MobListLine(s.Number, s.Found); }, 3000))
            << s.Command.toStdString();
    }
    EXPECT_EQ(line(13), vz::MobListLine(13, false));
    EXPECT_EQ(list->currentRow(), 9);
    EXPECT_EQ(list->count(), 51);

    // A save of the program's own changes nothing in the list.
    f.SelectItem(true);
    auto* w = qobject_cast<vz::TMultPageDlg*>(f.MobSlots()[1].Window.data());
    ASSERT_NE(w, nullptr);
    const QStringList before = Lines(f);
    // No record is edited here, so the document is marked by hand to give SaveMob something to
    // write.
    w->Document().MarkChanged();
    ASSERT_TRUE(w->SaveMob());
    // There is no event to wait for when nothing should happen, so the watcher simply gets 400 ms
    // to react to the save.
    QTest::qWait(400);
    EXPECT_EQ(Lines(f), before);
    EXPECT_EQ(list->currentRow(), 9);
    EXPECT_TRUE(a.Boxes.empty());
}

TEST(MaindlgFolder, AnEmptyListIsFilledWhenAMobFileAppears)
{
    SaveAnswers a;
    vztest::TestDir mobs;
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(vztest::WaitFor([&] { return f.findChild<vz::TDirBrowser*>()->Watching(); }));
    auto* list = f.findChild<QListWidget*>("ListBox1");
    ASSERT_EQ(list->count(), 0);
    // Copying /dev/null makes a file of zero bytes: its name alone is enough to fill the list.
    Shell("cp /dev/null '" + mobs.Path() + "/mob08'");
    EXPECT_TRUE(vztest::WaitFor([&] { return list->count() == 51; }, 3000));
    // The empty list had no current row to keep, so the found mob becomes the current one.
    EXPECT_EQ(list->currentRow(), 8);
    EXPECT_TRUE(f.findChild<QPushButton*>("EditBtn")->isEnabled());
}
