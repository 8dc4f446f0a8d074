// Tab follows the screen in every window: each window's whole Tab cycle, from the
// control that has the focus when it opens, against the order of its controls as
// they stand. "Exit & Discard" is the mob window's last stop.
#include "Maindlg.h"

#include "Claslist.h"
#include "Editorframe.h"
#include "Formvwr.h"
#include "Itemsel.h"
#include "Mobdoc.h"
#include "Mover.h"
#include "Options.h"
#include "Pastedlg.h"
#include "Paster.h"
#include "Shellfix.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using vztest::IniEnv;
using vztest::IniFor;

// The names of the controls the Tab key visits from first, until it comes back.
QStringList TabCycle(QWidget* window, QWidget* first)
{
    // Keyboard focus belongs to the active window, so the walk waits for activation before it sets
    // the focus. Without that, focusWidget() could still point into the window of the previous
    // case.
    window->show();
    window->activateWindow();
    EXPECT_TRUE(vztest::WaitFor([window] { return QApplication::activeWindow() == window; }))
        << window->objectName().toStdString();
    first->setFocus(Qt::OtherFocusReason);
    QStringList names {first->objectName()};
    // The limit ends the walk when Tab is caught in a loop that leaves out the first control. The
    // longest cycle expected here, the unit editor's, has 59 stops and stays well below 100.
    for (int i = 0; i < 100; ++i) {
        // The key goes to whichever control has the focus now, so a control that handles Tab
        // itself shows up as a wrong cycle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first)
            break;
        names << now->objectName();
    }
    return names;
}

// Looks through all descendants and gives null when none has the name, which the callers in the
// case loop turn into a named failure.
QWidget* Child(QWidget* w, const char* name) { return w->findChild<QWidget*>(QLatin1String(name)); }

} // namespace

// Runs through the main window, the mob window and its editors, then the mob window with a change,
// then the dialogs. The cases share one mob window, and some switch its page or open an editor, so
// their order matters.
TEST(TabOrder, EveryWindowsCycleFollowsTheScreen)
{
    vztest::Recorded rec;
    vztest::TestDir mobs;
    vztest::WriteMob(mobs, 5);
    IniEnv ini(IniFor(mobs.Path()));
    vz::TMainForm f;
    f.findChild<QListWidget*>("ListBox1")->setCurrentRow(5);
    f.SelectItem(true);
    auto* w = qobject_cast<vz::TMultPageDlg*>(f.MobSlots()[1].Window.data());
    ASSERT_TRUE(w);
    // Opens the unit editor on the first page. The unit editor case below relies on this and just
    // fetches it.
    w->EditBtnClick();

    // Window is a function so that the steps that open an editor run when its case is reached and
    // not while the table is built.
    struct Case {
        const char* What;
        std::function<QWidget*()> Window;
        const char* First;
        QStringList Cycle;
    };
    const QStringList unitFields = {
        "UnitName",        "UnitTypeNo",   "UnitNation",    "UnitMoveClass", "UnitCost",     "Unitcrew",
        "UnitSize",        "UnitSpeed",    "UnitSwim",      "UnitGraphic",   "UnitPicture",  "UnitAvailable",
        "UnitUnAvailable", "UnitEW",       "UnitRadio",     "UnitLift",      "UnitLoadCost", "UnitVision",
        "UnitFC",          "UnitRF",       "UnitStabilise", "UnitROF",       "UnitSD",       "UnitWpn1",
        "UnitWpn1HE",      "UnitWpn1AP",   "UnitWpn1sabot", "unitWpn1HEAT",  "UnitWpn2",     "UnitWpn2HE",
        "UnitWpn2AP",      "UnitWpn3",     "UnitWpn3HE",    "UnitWpn3AP",    "UnitWpn4",     "UnitWpn4HE",
        "UnitWpn4AP",      "UnitSteelHF",  "UnitSteelHS",   "UnitSteelHR",   "UnitSteelTF",  "UnitSteelTS",
        "UnitSteelTR",     "UnitSteelTop", "UnitHeatHF",    "UnitHeatHS",    "UnitHeatHR",   "UnitHeatTF",
        "UnitHeatTS",      "UnitHeatTR",   "UnitHeatTop",   "UnitSurvive",   "UnitReactHF",  "UnitReactHS",
        "UnitReactHR",     "UnitReactTF",  "UnitReactTS",   "UnitReactTR",   "UnitReactTop"};
    QStringList slotNames;
    for (int i = 1; i <= 10; ++i)
        slotNames << QString("Slot%1").arg(i);
    // The clean mob window comes before the cases that turn its pages, since its expected cycle
    // has ListBoxUnit in it.
    const Case cases[] = {
        {"main window",
         [&] { return &f; },
         "EditBtn",
         {"EditBtn", "PasteBtn", "HelpBtn", "CancelBtn", "ListBox1", "DriveComboBox1", "DirectoryListBox1"}},
        {"mob window, clean",
         [&] { return w; },
         "EditBtn",
         {"EditBtn", "MoveBtn", "CSVBtn", "TimelineBtn", "HelpBtn", "CancelBtn", "FindEdit", "YearEdit", "ListBoxUnit",
          "TabSet"}},
        {"weapon editor",
         [&] {
             // Page 1 holds the weapons. The edit button acts on the page in front, so the page is
             // turned before the click.
             w->TabSetClick(1);
             w->findChild<QWidget*>("TabSet")->setProperty("currentIndex", 1);
             w->EditBtnClick();
             return w->WpnEditor();
         },
         "WeaponName",
         {"WeaponName", "WpnTypeNo", "WeaponAccuracy", "WpnSize", "WpnProjSize", "WpnRange", "WpnSabotRange",
          "WpnSabotPen", "WpnHEPen", "WpnHEKill", "WpnAPPen", "WpnAPKill", "WpnHEATPen"}},
        {"unit editor", [&] { return w->UnitEditor(); }, "UnitName", unitFields},
        {"formation editor",
         [&] {
             // Page 2 holds the formations. The index is set as a Qt property, which spares the
             // test from knowing the tab control's class.
             w->findChild<QWidget*>("TabSet")->setProperty("currentIndex", 2);
             w->EditBtnClick();
             return w->FormEditor();
         },
         "FormName",
         QStringList {"FormName", "FormCountry", "FormAvail", "FormAvailUntil", "FormCategory", "FormType"} +
             slotNames},
    };
    for (const Case& c : cases) {
        // Calling Window() carries out the opening steps, so it is called once and the pointer
        // kept.
        QWidget* window = c.Window();
        ASSERT_TRUE(window) << c.What;
        QWidget* first = Child(window, c.First);
        ASSERT_TRUE(first) << c.What;
        EXPECT_EQ(TabCycle(window, first), c.Cycle) << c.What;
    }

    // A mob window with changes: every button that saves comes before the one that
    // discards, which is last.
    vz::TUnitRec u = w->Document().Data().Units[1];
    // Changes a copy and commits it, which marks the document as changed. UndoBtn, SaveBtn and
    // OKBtn then join the cycle, while the clean case above goes straight from EditBtn to MoveBtn.
    u.Name = "Changed";
    w->Document().CommitUnit(1, u);
    // The formation case left page 2 in front; the expected cycle is that of page 0 with
    // ListBoxUnit.
    w->findChild<QWidget*>("TabSet")->setProperty("currentIndex", 0);
    EXPECT_EQ(TabCycle(w, Child(w, "EditBtn")),
              (QStringList {"EditBtn", "UndoBtn", "SaveBtn", "OKBtn", "MoveBtn", "CSVBtn", "TimelineBtn", "HelpBtn",
                            "CancelBtn", "FindEdit", "YearEdit", "ListBoxUnit", "TabSet"}));

    // The dialogs.
    vz::TMoveDlg& move = vz::MoveDlg();
    // The dialog is prepared before the loop shows it, so its lists and buttons are in their
    // working state when Tab goes round.
    move.PrepareFor(w->Document(), true, "MOB05");
    vz::TPickListDlg& pick = vz::ClassLstDlg();
    const Case dialogs[] = {
        {"save-as",
         [&] { return &move; },
         "ListBox1",
         {"ListBox1", "DriveComboBox1", "DirectoryListBox1", "SaveBtn", "Cancelbtn", "Helpbtn"}},
        {"preferences",
         [] { return &vz::OptionsDlg(); },
         "ComboBoxRO",
         {"ComboBoxRO", "ComboBoxHint", "ComboBoxMobMax", "EditStartDir", "EditPixDir", "OKBtn", "CancelBtn",
          "HelpBtn"}},
        {"buffer chooser", [] { return &vz::PasterDlg(); }, "ListBox1", {"ListBox1", "OKBtn", "CancelBtn", "HelpBtn"}},
        {"buffer review",
         [] { return &vz::PasteBufferShowDlg(); },
         "ListBox1",
         {"ListBox1", "TabSet", "OKBtn", "HelpBtn", "EmptyBtn"}},
        {"pick list", [&] { return &pick; }, "ListBox1", {"ListBox1", "OKBtn", "CancelBtn", "HelpBtn"}},
    };
    for (const Case& c : dialogs) {
        QWidget* window = c.Window();
        // value(0) gives null on an empty list, so a missing control ends in the assertion below
        // and not in an access out of range.
        QWidget* first = window->findChildren<QWidget*>(QLatin1String(c.First)).value(0);
        ASSERT_TRUE(first) << c.What;
        EXPECT_EQ(TabCycle(window, first), c.Cycle) << c.What;
        // Hidden before the next case, so that the following dialog can become the active window.
        window->hide();
    }
    move.done(QDialog::Rejected);
    // The document still holds the committed change, so the window is closed by the call that
    // gives changes up.
    w->CloseDiscarding();
}
