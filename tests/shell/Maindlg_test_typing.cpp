// Typing in an editor that was never committed is a change of its mob: every way of
// closing that asks asks for it, the question's Save puts it into the file, Discard
// leaves the file as it was, and a Save of the mob window alone keeps the mob changed.
#include "Maindlg.h"

#include "Itemsel.h"
#include "Mobdoc.h"
#include "Reftables.h"
#include "Shellfix.h"
#include "Unitvwr.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using vztest::IniEnv;
using vztest::IniFor;
using vztest::WriteMob;

// Every box recorded; save questions answered with Cancel unless a test says otherwise.
struct Answered : vztest::TBoxRecorder {
    Answered() { Save = vz::TSaveAnswer::Cancel; }
    int SaveQuestions() const { return Count(vz::TBoxRecord::SaveQuestion); }
};

// mob12 open from the main window, its unit 1 (cost 18 on disk) in the editor with
// 77 typed into Cost and Tab pressed: the field was left, nothing committed.
struct Typed {
    vztest::TestDir Mobs;
    IniEnv Ini {IniFor(Mobs.Path())};
    std::unique_ptr<vz::TMainForm> F;
    QPointer<vz::TMultPageDlg> W;
    QPointer<vz::TUnitViewerDlg> Ed;
    Typed()
    {
        vz::TMobData mob = vztest::NamedMob("Tiger");
        mob.Units[1].Cost = 18;
        WriteMob(Mobs, 12, mob);
        F = std::make_unique<vz::TMainForm>();
        F->show();
        F->findChild<QListWidget*>("ListBox1")->setCurrentRow(12);
        const int slot = F->MobSlots().FirstFree();
        F->SelectItem(true);
        W = qobject_cast<vz::TMultPageDlg*>(F->MobSlots()[slot].Window.data());
        W->EditBtnClick();
        Ed = W->UnitEditor();
        Ed->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Ed));
        auto* cost = Ed->findChild<QLineEdit*>("UnitCost");
        cost->setFocus(Qt::TabFocusReason);
        cost->selectAll();
        QTest::keyClicks(cost, "77");
        QTest::keyClick(cost, Qt::Key_Tab);
    }
    int CostOnDisk() const
    {
        vz::TMobData back;
        vz::DecodeMob(Mobs.Read("mob12"), back);
        return back.Units[1].Cost;
    }
};

void Ctrl(QWidget* w, Qt::Key key)
{
    w->activateWindow();
    EXPECT_TRUE(vztest::WaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, key, Qt::ControlModifier);
}

} // namespace

TEST(Typing, EveryClosePathThatAsksAsksAndSaveWritesTheTyping)
{
    struct Path {
        const char* Name;
        std::function<void(Typed&)> Close;
    };
    const Path paths[] = {
        {"frame", [](Typed& t) { t.W->close(); }},
        {"Ctrl+W", [](Typed& t) { Ctrl(t.W, Qt::Key_W); }},
        {"Exit", [](Typed& t) { t.F->findChild<QAction*>("Exit1")->trigger(); }},
        {"main frame", [](Typed& t) { t.F->close(); }},
    };
    for (const Path& p : paths) {
        for (const vz::TSaveAnswer answer : {vz::TSaveAnswer::Save, vz::TSaveAnswer::Discard}) {
            Answered boxes;
            boxes.Save = answer;
            Typed t;
            ASSERT_TRUE(t.W && t.Ed);
            EXPECT_EQ(t.Ed->findChild<QLineEdit*>("UnitCost")->text(), "77");
            p.Close(t);
            EXPECT_EQ(boxes.SaveQuestions(), 1) << p.Name;
            EXPECT_TRUE(boxes.Boxes.front().Text == "Save changes to MOB12 - " + vz::NationName(12) + "?") << p.Name;
            EXPECT_TRUE(vztest::WaitFor([&] { return t.W.isNull(); })) << p.Name;
            EXPECT_EQ(t.CostOnDisk(), answer == vz::TSaveAnswer::Save ? 77 : 18) << p.Name;
        }
    }
}

TEST(Typing, CancelKeepsTheTypingAndTheWindow)
{
    Answered boxes;
    Typed t;
    t.W->close();
    EXPECT_EQ(boxes.SaveQuestions(), 1);
    ASSERT_TRUE(t.W && t.Ed);
    EXPECT_TRUE(t.Ed->isVisible());
    EXPECT_EQ(t.Ed->findChild<QLineEdit*>("UnitCost")->text(), "77");
    EXPECT_EQ(t.CostOnDisk(), 18);
}

TEST(Typing, ASaveOfTheMobWindowKeepsTheMobChangedAndSaysWhatWasLeftOut)
{
    Answered boxes;
    Typed t;
    // A committed change elsewhere, so the save has something to write.
    vz::TUnitRec u = t.W->Document().Data().Units[2];
    u.Name = "Committed";
    t.W->Document().CommitUnit(2, u);
    t.W->SaveBtnClick();
    EXPECT_EQ(t.CostOnDisk(), 18);
    EXPECT_TRUE(t.W->Dirty());
    EXPECT_TRUE(t.W->windowTitle().endsWith(" *"));
    EXPECT_TRUE(t.W->findChild<QPushButton*>("SaveBtn")->isEnabled());
    EXPECT_EQ(t.W->StatusText(), "Unit 1 has typing not committed: Commit it or it stays out of the file");

    // Committing it ends the line; the question is asked no more once it is saved.
    t.Ed->CommitBtnClick();
    EXPECT_EQ(t.W->StatusText(), "");
    t.W->SaveBtnClick();
    EXPECT_FALSE(t.W->Dirty());
    EXPECT_EQ(t.CostOnDisk(), 77);
    t.W->close();
    EXPECT_EQ(boxes.SaveQuestions(), 0);
}

TEST(Typing, TypingDroppedByTheEditorsExitCountsNoMore)
{
    Answered boxes;
    Typed t;
    t.W->SaveBtnClick(); // writes the unchanged records, keeps the typing out
    EXPECT_TRUE(t.W->Dirty());
    Ctrl(t.Ed, Qt::Key_W); // closes the editor as Exit does, dropping the typing
    EXPECT_FALSE(t.Ed->isVisible());
    EXPECT_FALSE(t.W->Dirty());
    EXPECT_FALSE(t.W->windowTitle().endsWith(" *"));
    t.W->close();
    EXPECT_EQ(boxes.SaveQuestions(), 0);
    EXPECT_EQ(t.CostOnDisk(), 18);
}

TEST(Typing, CtrlSInTheEditorCommitsTheRecordAndSavesTheMob)
{
    Answered boxes;
    Typed t;
    Ctrl(t.Ed, Qt::Key_S);
    EXPECT_EQ(t.CostOnDisk(), 77);
    EXPECT_FALSE(t.W->Dirty());
    EXPECT_EQ(t.W->Document().UndoText(), "Undo commit of unit 1 Tiger");
}
