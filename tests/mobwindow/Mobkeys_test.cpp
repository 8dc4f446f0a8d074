// The mob window and its editors from the keyboard: Return on list lines and
// buttons, Ctrl+S in the window and in an editor, Ctrl+W, F1.
#include "Editorframe.h"
#include "Formvwr.h"
#include "Itemsel.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include "Helpwin.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Testdir.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
        w->activateWindow();
        EXPECT_TRUE(vztest::WaitFor([w] { return QApplication::activeWindow() == w; }));
    }
    template<typename T>
    T* Find(const char* name) const
    {
        return W->findChild<T*>(QLatin1String(name));
    }
    bool FileWritten() const { return vz::MobFileExists(Dir.Path(), 5); }
};

TEST(Mobkeys, ReturnOnAListLineOrTheEditButtonOpensThatRecord)
{
    struct Case {
        int Page;
        const char* List;
        const char* Focus; // where Return is pressed
    };
    for (const Case c : {Case {0, "ListBoxUnit", "ListBoxUnit"}, Case {1, "ListBoxWpn", "ListBoxWpn"},
                         Case {2, "ListBoxForm", "ListBoxForm"}, Case {1, "ListBoxWpn", "EditBtn"}}) {
        Window win;
        win.Find<QTabBar>("TabSet")->setCurrentIndex(c.Page);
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

    vz::TUnitRec unit = win.W->Document().Data().Units[1];
    unit.Name = "Tiger";
    win.W->Document().CommitUnit(1, unit);
    QTest::keyClick(win.W, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(win.FileWritten());
    EXPECT_FALSE(win.W->Dirty());
    EXPECT_FALSE(win.W->windowTitle().endsWith(" *"));
    vz::TMobData back;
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
    unit.Name = "Committed";
    win.W->Document().CommitUnit(1, unit);
    auto* name = ed->findChild<QLineEdit*>("UnitName");
    name->setFocus();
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
    QSignalSpy freed(win.W.data(), &vz::TMultPageDlg::SlotFreed);
    QTest::keyClick(win.W, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(freed.count(), 1);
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
    EXPECT_EQ(topics.List, (std::vector<int> {2000, 3100}));
    EXPECT_TRUE(win.W->UnitEditor()->HelpBtn()->toolTip().endsWith("(F1)"));
}

} // namespace
