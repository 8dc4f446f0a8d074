// The main window from the keyboard: Return on the focused button and on a list
// line, F1, Ctrl+Q; and the room its list needs for all 51 lines.
#include "Maindlg.h"

#include "Itemsel.h"
#include "Shellfix.h"
#include "Unitvwr.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vztest::IniEnv;
using vztest::IniFor;
using vztest::WriteMob;

QListWidget* List(vz::TMainForm& f) { return f.findChild<QListWidget*>("ListBox1"); }
QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }

struct ShownMain {
    vztest::Recorded Rec;
    vztest::TestDir Mobs;
    // A pointer lets the ini be made in the constructor body, after the mob files are written and
    // before the form that lists them is built.
    std::unique_ptr<IniEnv> Ini;
    std::unique_ptr<vz::TMainForm> F;
    ShownMain()
    {
        WriteMob(Mobs, 3);
        WriteMob(Mobs, 8);
        Ini = std::make_unique<IniEnv>(IniFor(Mobs.Path()));
        F = std::make_unique<vz::TMainForm>();
        F->show();
        F->activateWindow();
        // A widget has the focus, and shortcuts work, only in the active window, so the tests must
        // not send keys before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(F.get()));
    }
    // Gives null for an empty slot, as qobject_cast passes null through; the tests use that to
    // check that nothing was opened.
    vz::TMultPageDlg* Opened(int slot) const
    {
        return qobject_cast<vz::TMultPageDlg*>(F->MobSlots()[slot].Window.data());
    }
};

TEST(Mainkeys, ReturnOpensTheSelectedMobFromTheButtonOrTheList)
{
    struct Case {
        const char* Where;
        Qt::Key Key;
    };
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are tried
    // on both widgets. Each case builds a new form, which puts its mob into slot 1 again.
    for (const Case c : {Case {"EditBtn", Qt::Key_Return}, Case {"EditBtn", Qt::Key_Enter},
                         Case {"ListBox1", Qt::Key_Return}, Case {"ListBox1", Qt::Key_Enter}}) {
        ShownMain m;
        List(*m.F)->setCurrentRow(8);
        QWidget* target = m.F->findChild<QWidget*>(c.Where);
        target->setFocus();
        ASSERT_TRUE(target->hasFocus()) << c.Where;
        QTest::keyClick(target, c.Key);
        vz::TMultPageDlg* w = m.Opened(1);
        ASSERT_TRUE(w) << c.Where;
        EXPECT_EQ(w->MobNumber(), 8) << c.Where;
        // If the focused widget and the window both acted on the same key, the second window would
        // turn up in slot 2.
        EXPECT_FALSE(m.Opened(2)) << c.Where << ": one key, one window";
    }
}

TEST(Mainkeys, ReturnOnAnUnselectedLineOpensNothing)
{
    ShownMain m;
    QListWidget* list = List(*m.F);
    list->setFocus();
    // clearSelection leaves the current row as it is, so this checks that Return goes by the
    // selection and not by the current row.
    list->clearSelection();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(m.Opened(1));
}

TEST(Mainkeys, F1OpensTheWindowsTopicAndCtrlQIsExit)
{
    ShownMain m;
    QTest::keyClick(m.F.get(), Qt::Key_F1);
    EXPECT_EQ(m.Rec.Topics, (std::vector<int> {1000}));
    EXPECT_TRUE(Button(*m.F, "HelpBtn")->toolTip().endsWith("(F1)"));
    EXPECT_TRUE(Button(*m.F, "CancelBtn")->toolTip().endsWith("(Ctrl+Q)"));

    // No row is set first: the form already has a current line when its folder holds mobs.
    m.F->SelectItem(true);
    ASSERT_TRUE(m.Opened(1));
    // Opening the mob can make its window the active one, so the main window is activated again
    // before it gets Ctrl+Q.
    m.F->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.F.get()));
    QSignalSpy closed(m.F.get(), &vz::TMainForm::Closed);
    // The mob has no changes, so the general question comes instead of a save question. The first
    // answer is no and Closed stays at 0; the second is yes and it goes to 1.
    m.Rec.Yes = false;
    QTest::keyClick(m.F.get(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(m.Rec.Boxes.size(), 1u);
    EXPECT_EQ(m.Rec.Boxes[0].Text, "Mob(s) still open. Exit now?");
    EXPECT_EQ(closed.count(), 0);
    m.Rec.Yes = true;
    QTest::keyClick(m.F.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(closed.count(), 1);
}

TEST(Mainkeys, CtrlQFromAnyWindowExitsThroughTheSameQuestions)
{
    ShownMain m;
    m.F->SelectItem(true);
    vz::TMultPageDlg* w = m.Opened(1);
    ASSERT_TRUE(w);
    w->EditBtnClick();
    QWidget* windows[] = {w, w->UnitEditor()};
    m.Rec.Yes = false;
    for (QWidget* window : windows) {
        // Cleared for each window, so a size of 1 means one question for this key press and not a
        // sum over the windows.
        m.Rec.Boxes.clear();
        window->activateWindow();
        ASSERT_TRUE(vztest::WaitFor([&] { return QApplication::activeWindow() == window; }));
        // A window without a focused child gives null here, and the key then goes to the window
        // itself.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(m.Rec.Boxes.size(), 1u) << window->objectName().toStdString();
        EXPECT_EQ(m.Rec.Boxes[0].Text, "Mob(s) still open. Exit now?");
        EXPECT_TRUE(w->isVisible());
    }
    QSignalSpy closed(m.F.get(), &vz::TMainForm::Closed);
    m.Rec.Yes = true;
    // The editor was the last window activated in the loop and the exit was refused, so it can
    // take the key without being activated again.
    QTest::keyClick(w->UnitEditor()->focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(closed.count(), 1);
}

TEST(Mainkeys, TheListShowsAll51LinesWithoutScrollingSideways)
{
    ShownMain m;
    QListWidget* list = List(*m.F);
    ASSERT_EQ(list->count(), 51);
    EXPECT_EQ(m.F->width(), 620);
    // The last line has a valid rectangle only after the view has laid out its items, so the
    // geometry checks wait for it.
    ASSERT_TRUE(vztest::WaitFor([&] { return list->visualItemRect(list->item(50)).isValid(); }));
    // Handles events still pending from the layout, so the scroll bar's state is up to date when
    // it is read.
    QApplication::processEvents();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    const QRect viewport = list->viewport()->rect();
    const int column = list->gridSize().width();
    for (int i = 0; i < list->count(); ++i) {
        // The full rectangle must lie inside the viewport, so a line cut at the bottom fails as
        // well as one cut at the side.
        EXPECT_TRUE(viewport.contains(list->visualItemRect(list->item(i)))) << "line " << i;
        // The whole line shows in its column, with the item's margins.
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()) + 8, column)
            << qPrintable(list->item(i)->text());
    }
}

} // namespace
