// The mob window and its editors from the keyboard: Return on list lines and
// buttons, Ctrl+S in the window and in an editor, Ctrl+W, F1.
#include "Editorframe.h"
#include "Formvwr.h"
#include "Itemsel.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Testdir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects the help topics asked for, in order, in place of whatever the hook would otherwise lead
// to. The hook holds this object's address, so the destructor has to take it out again.
struct Topics {
    std::vector<int> List;
    Topics()
    {
        vz::SetHelpHook([this](int t) { List.push_back(t); });
    }
    ~Topics() { vz::SetHelpHook(nullptr); }
};

// A shown, active mob window over a document built in code.
struct Window {
    vztest::TestDir Dir;
    QWidget Main;
    QPointer<vz::TMultPageDlg> W;
    Window()
    {
        W = new vz::TMultPageDlg(&Main);
        EXPECT_TRUE(W->FormCreate());
        vz::TMobData data;
        data.Units[1].Name = "Panther";
        auto doc = std::make_unique<vz::TMobDocument>(5, Dir.Path());
        doc->SetLoaded(data, {});
        W->InitMob(std::move(doc), "MOB05 - Japan", 1, &Main, true, true);
        W->show();
        Activate(W);
    }
    ~Window() { delete W.data(); }
    static void Activate(QWidget* w)
    {
        // Activation may arrive only once events are processed, so this waits for it. A shortcut
        // of a window that is not active would not fire, and the key tests would fail for the
        // wrong reason.
        w->activateWindow();
        EXPECT_TRUE(vztest::WaitFor([w] { return QApplication::activeWindow() == w; }));
    }
    template<typename T>
    T* Find(const char* name) const
    {
        return W->findChild<T*>(QLatin1String(name));
    }
    // Asks for number 5, the number the fixture's document is built with.
    bool FileWritten() const { return vz::MobFileExists(Dir.Path(), 5); }
};

TEST(Mobkeys, ReturnOnAListLineOrTheEditButtonOpensThatRecord)
{
    struct Case {
        int Page;
        const char* List;
        const char* Focus; // where Return is pressed
    };
    // The first three cases press Return on the list itself, the fourth on the Edit button with a
    // weapon line selected.
    for (const Case c : {Case {0, "ListBoxUnit", "ListBoxUnit"}, Case {1, "ListBoxWpn", "ListBoxWpn"},
                         Case {2, "ListBoxForm", "ListBoxForm"}, Case {1, "ListBoxWpn", "EditBtn"}}) {
        // A new window for each case, so an editor opened by an earlier case cannot be found
        // visible.
        Window win;
        win.Find<QTabBar>("TabSet")->setCurrentIndex(c.Page);
        // Rows count from 0 and records from 1, so row 11 must open record 12.
        win.Find<QListWidget>(c.List)->setCurrentRow(11);
        QWidget* focus = win.Find<QWidget>(c.Focus);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        vz::TEditorFrame* editors[] = {win.W->UnitEditor(), win.W->WpnEditor(), win.W->FormEditor()};
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(editors[page]->isVisible(), page == c.Page) << c.Focus << " page " << page;
        EXPECT_EQ(editors[c.Page]->CurIndex(), 12) << c.Focus;
        EXPECT_TRUE(vztest::WaitFor([&] { return QApplication::activeWindow() == editors[c.Page]; })) << c.Focus;
    }
}

TEST(Mobkeys, AnEditorOpenedByDoubleClickIsTheActiveWindow)
{
    Window win;
    auto* list = win.Find<QListWidget>("ListBoxUnit");
    // Row 4 is record 5. The rectangle is in the viewport's coordinates, which is why the clicks
    // go to the viewport and not to the list.
    const QRect line = list->visualItemRect(list->item(4));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
    vz::TUnitViewerDlg* ed = win.W->UnitEditor();
    ASSERT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->CurIndex(), 5);
    EXPECT_TRUE(vztest::WaitFor([&] { return QApplication::activeWindow() == ed; }));
    EXPECT_TRUE(ed->findChild<QLineEdit*>("UnitName")->hasFocus());
}

TEST(Mobkeys, CtrlSSavesOnlyAChangedMob)
{
    Window win;
    QTest::keyClick(win.W, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(win.FileWritten()) << "a clean mob is not written, as Save is disabled";

    // The record is copied, changed and handed back through CommitUnit, which is what makes the
    // mob dirty here.
    vz::TUnitRec unit = win.W->Document().Data().Units[1];
    unit.Name = "Tiger";
    win.W->Document().CommitUnit(1, unit);
    QTest::keyClick(win.W, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(win.FileWritten());
    EXPECT_FALSE(win.W->Dirty());
    EXPECT_FALSE(win.W->windowTitle().endsWith(" *"));
    vz::TMobData back;
    // Reading the file back shows that the committed name reached the disk, not merely that a file
    // appeared.
    ASSERT_TRUE(vz::ReadMobFile(back, 5, win.Dir.Path()).Ok);
    EXPECT_EQ(back.Units[1].Name.Str(), "Tiger");
    EXPECT_TRUE(win.Find<QPushButton>("SaveBtn")->toolTip().endsWith("(Ctrl+S)"));
}

TEST(Mobkeys, CtrlSInAnEditorCommitsItsTypingAndSaves)
{
    Window win;
    win.W->EditBtnClick();
    vz::TUnitViewerDlg* ed = win.W->UnitEditor();
    Window::Activate(ed);
    // A committed change, then typing not committed.
    vz::TUnitRec unit = win.W->Document().Data().Units[1];
    // Two different names tell the cases apart: "Committed" in the file would mean that Ctrl+S
    // saved the document without first taking in the text still in the field.
    unit.Name = "Committed";
    win.W->Document().CommitUnit(1, unit);
    auto* name = ed->findChild<QLineEdit*>("UnitName");
    name->setFocus();
    // With the old name selected, the typing replaces it instead of being added to it.
    name->selectAll();
    QTest::keyClicks(name, "Typed");
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(win.FileWritten());
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 5, win.Dir.Path()).Ok);
    EXPECT_EQ(back.Units[1].Name.Str(), "Typed");
    EXPECT_EQ(name->text(), "Typed");
    EXPECT_EQ(win.W->Document().Data().Units[1].Name.Str(), "Typed");
    EXPECT_TRUE(win.W->Document().CanUndo()); // the typing went in as a commit
    EXPECT_FALSE(win.W->Dirty());
}

TEST(Mobkeys, CtrlWClosesTheWindowAsItsFrameDoes)
{
    Window win;
    // The spy is an object of its own, so its count can still be read if closing deletes the
    // window.
    QSignalSpy freed(win.W.data(), &vz::TMultPageDlg::SlotFreed);
    QTest::keyClick(win.W, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(freed.count(), 1);
    // Either outcome counts as closed: the QPointer has become null, or the window still exists
    // but is hidden.
    EXPECT_TRUE(!win.W || !win.W->isVisible());
}

TEST(Mobkeys, F1OpensTheTopicOfTheWindowWithTheFocus)
{
    Topics topics;
    Window win;
    QTest::keyClick(win.W, Qt::Key_F1);
    win.W->EditBtnClick();
    Window::Activate(win.W->UnitEditor());
    QTest::keyClick(win.W->UnitEditor()->findChild<QLineEdit*>("UnitName"), Qt::Key_F1);
    // The order matters: 2000 comes from the mob window, then 3100 from the name field of the unit
    // editor.
    EXPECT_EQ(topics.List, (std::vector<int> {2000, 3100}));
    EXPECT_TRUE(win.W->UnitEditor()->HelpBtn->toolTip().endsWith("(F1)"));
}

} // namespace

TEST(Mobkeys, PageKeysStepThroughThePagesFromAnyControl)
{
    Window win;
    auto* tabs = win.Find<QTabBar>("TabSet");
    struct Step {
        const char* Focus;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Page;
    };
    // The steps build on each other in one window. From page 0 they lead to 1, 2, round to 0, back
    // round to 2 and then to 1, so reordering them changes the expected pages. Each list named is
    // on the page shown at that moment, and can therefore take the focus.
    const Step steps[] = {
        {"EditBtn", Qt::Key_Tab, Qt::ControlModifier, 1},
        {"ListBoxWpn", Qt::Key_PageDown, Qt::ControlModifier, 2},
        {"FindEdit", Qt::Key_PageDown, Qt::ControlModifier, 0}, // round to the first
        {"FindEdit", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {"ListBoxForm", Qt::Key_PageUp, Qt::ControlModifier, 1},
    };
    for (const Step& s : steps) {
        QWidget* focus = win.Find<QWidget>(s.Focus);
        focus->setFocus();
        QTest::keyClick(focus, s.Key, s.Mods);
        EXPECT_EQ(tabs->currentIndex(), s.Page) << s.Focus;
        // The tab bar and the page stack are separate widgets and must move together.
        EXPECT_EQ(win.Find<QStackedWidget>("Notebook")->currentIndex(), s.Page) << s.Focus;
    }
}

TEST(Mobkeys, F4InACodeFieldOpensItsListAsItsButtonDoes)
{
    Window win;
    struct Case {
        int Page;
        const char* Field;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        const char* List; // the pick list that opens; null: none
    };
    const Case cases[] = {
        {0, "UnitTypeNo", Qt::Key_F4, Qt::NoModifier, "TClassLstDlg"},
        {0, "UnitNation", Qt::Key_Down, Qt::AltModifier, "TSelNationDlg"},
        {0, "UnitMoveClass", Qt::Key_F4, Qt::NoModifier, "TMCSelDlg"},
        {0, "UnitWpn3", Qt::Key_F4, Qt::NoModifier, "TWpnListDlg"},
        {0, "UnitCost", Qt::Key_F4, Qt::NoModifier, nullptr},
        {1, "WpnTypeNo", Qt::Key_F4, Qt::NoModifier, "TWpnClassListDlg"},
        {2, "FormCountry", Qt::Key_F4, Qt::NoModifier, "TSelNationDlg"},
        {2, "FormCategory", Qt::Key_Down, Qt::AltModifier, "TSelFormPageDlg"},
        {2, "FormType", Qt::Key_F4, Qt::NoModifier, "TSelFormTypedlg"},
        {2, "Slot1", Qt::Key_F4, Qt::NoModifier, "TUnitSeldlg"},
        {2, "Slot1", Qt::Key_F4, Qt::ShiftModifier, nullptr}, // slot 1 holds units only
        {2, "Slot4", Qt::Key_F4, Qt::NoModifier, "TUnitSeldlg"},
        {2, "Slot4", Qt::Key_F4, Qt::ShiftModifier, "TFormSelDlg"},
    };
    for (const Case& c : cases) {
        // The page decides which editor the Edit button opens, so it is set first.
        win.Find<QTabBar>("TabSet")->setCurrentIndex(c.Page);
        win.W->EditBtnClick();
        vz::TEditorFrame* editors[] = {win.W->UnitEditor(), win.W->WpnEditor(), win.W->FormEditor()};
        auto* field = editors[c.Page]->findChild<QLineEdit*>(QLatin1String(c.Field));
        ASSERT_TRUE(field) << c.Field;
        field->setFocus();
        // Arranged before the key press, because a modal list runs its own event loop and keyClick
        // would not return until something closes it. Where no list is expected, a shorter time is
        // enough.
        auto seen = vztest::AnswerNextModal(QDialog::Rejected, c.List ? 3000 : 300);
        QTest::keyClick(field, c.Key, c.Mods);
        // With no list expected the condition holds at once; the real check for that case follows
        // below.
        ASSERT_TRUE(vztest::WaitFor([&] { return seen->Seen || !c.List; }, 3500)) << c.Field;
        // For a key that must open nothing, a condition that never holds lets 400 ms pass, longer
        // than the 300 given above, and Seen must then still be false.
        if (c.List)
            EXPECT_EQ(seen->ObjectName, c.List) << c.Field;
        else
            EXPECT_TRUE(vztest::WaitFor([&] { return false; }, 400) || !seen->Seen) << c.Field;
        // Hides the editor again, so that the next case starts from the mob window.
        editors[c.Page]->hide();
    }
}

TEST(Mobkeys, F1InGoToAndUsedByOpensTheEditorsTopic)
{
    Topics topics;
    Window win;
    win.W->EditBtnClick();
    vz::TUnitViewerDlg* ed = win.W->UnitEditor();
    const auto pressF1 = [](QWidget* modal) {
        Window::Activate(modal);
        // The key goes to the control with the focus, as from a real keyboard, or to the dialog
        // itself if nothing in it has the focus.
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
        // Rejecting ends the dialog's event loop; without it GoToClick and UsesBtnClick would not
        // return.
        qobject_cast<QDialog*>(modal)->reject();
    };
    vztest::AnswerNextModal(pressF1);
    ed->GoToClick();
    // Each arrangement answers one dialog, so it is made again for the second.
    vztest::AnswerNextModal(pressF1);
    ed->UsesBtnClick();
    // One entry for each of the two dialogs.
    EXPECT_EQ(topics.List, (std::vector<int> {10, 10}));
}

TEST(Mobkeys, CtrlWInAnEditorClosesItAsExitDoes)
{
    Window win;
    win.W->EditBtnClick();
    vz::TUnitViewerDlg* ed = win.W->UnitEditor();
    Window::Activate(ed);
    auto* cost = ed->findChild<QLineEdit*>("UnitCost");
    cost->setFocus();
    QTest::keyClicks(cost, "9");
    // Typing alone, not yet committed, already counts as a change. The key must then close the
    // editor, leave the mob window open and drop the "9".
    EXPECT_TRUE(win.W->Dirty());
    QTest::keyClick(cost, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_TRUE(win.W->isVisible());
    EXPECT_FALSE(win.W->Dirty()); // the typing was dropped, as Exit drops it
    EXPECT_TRUE(ed->findChild<QPushButton*>("ExitBtn")->toolTip().endsWith("(Esc or Ctrl+W)"));
}

TEST(Mobkeys, AFindWithoutAMatchSaysSoAndDisablesEdit)
{
    Window win;
    auto* edit = win.Find<QPushButton>("EditBtn");
    auto* find = win.Find<QLineEdit>("FindEdit");
    find->setFocus();
    QTest::keyClicks(find, "nothing like it");
    QLabel* none = nullptr;
    // Keeps the last label of that name in the group box; the assertion below fails if there is
    // none.
    for (QLabel* l : win.Find<QWidget>("GroupBox1")->findChildren<QLabel*>("NoMatchLabel"))
        none = l;
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(none->text(), "No record matches");
    EXPECT_FALSE(edit->isEnabled());
    // The find text stays when the page changes, so it must be applied to the new list too.
    win.Find<QTabBar>("TabSet")->setCurrentIndex(1);
    EXPECT_FALSE(edit->isEnabled()); // no weapon matches either

    find->clear();
    EXPECT_FALSE(none->isVisible());
    EXPECT_TRUE(edit->isEnabled());
    win.Find<QTabBar>("TabSet")->setCurrentIndex(0);
    // Matches unit 1, "Panther", whatever the case of the letters, so there is a record to edit
    // again.
    QTest::keyClicks(find, "pan"); // Panther
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(none->isVisible());
}
