// The pick-list dialogs as windows: results, selection, help, size and columns.
#include "Claslist.h"
#include "Cntrylst.h"
#include "Formsel.h"
#include "Ftypsel.h"
#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Mcsel.h"
#include "Modalanswer.h"
#include "Resguard.h"
#include "Resguardseam.h"
#include "Selfpag.h"
#include "Unitsel.h"
#include "Wpclst.h"
#include "Wpnlist.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vz;

namespace {

// Runs dlg modally; act is done on it while it is open and must close it.
int RunWith(TPickListDlg& dlg, std::function<void(TPickListDlg&)> act)
{
    // The answer is armed before exec is called, because exec does not return until the dialog has
    // closed.
    auto answer = vztest::AnswerNextModal([&dlg, act](QWidget*) { act(dlg); });
    const int r = dlg.exec();
    // Without this check a dialog that closed before act ran could still pass on a matching
    // result.
    EXPECT_TRUE(answer->Seen);
    return r;
}

// Uses a mouse click instead of calling accept, so the result comes from the dialog's own OK
// handling.
void ClickOk(TPickListDlg& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); }

// Chooses a row as a user would. The events go to the viewport because visualItemRect gives
// viewport coordinates.
void DoubleClickRow(TPickListDlg& d, int row)
{
    QListWidgetItem* item = d.ListBox1->item(row);
    // Scrolling comes before the rectangle is read, since a row out of view would give a point
    // outside the viewport.
    d.ListBox1->scrollToItem(item);
    const QPoint at = d.ListBox1->visualItemRect(item).center();
    QTest::mouseClick(d.ListBox1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d.ListBox1->viewport(), Qt::LeftButton, {}, at);
}

// Formation 12 is the only one given a type, so it lands on row 1 of the formation list and its
// row and number differ.
TMobData SmallMob()
{
    TMobData doc;
    doc.Weapons[3].Name = "Rifle";
    doc.Units[2].Name = "Tank";
    doc.Formations[12].Name = "Tank Platoon";
    doc.Formations[12].FormType = 1;
    return doc;
}

// What a freshly made dialog should show and return. ClassName is also the expected object name,
// and Make builds a new dialog on each call.
struct DialogCase {
    const char* ClassName;
    const char* Caption;
    const char* CancelName;
    int HelpTopic;
    // The result of OK with the first row still selected: 1000 plus the code of that row, so 1001
    // where the first code is 1.
    int OkAtOnce;
    std::function<std::unique_ptr<TPickListDlg>()> Make;
};

std::vector<DialogCase> AllDialogs()
{
    // The factories that need records capture doc by value, because they run after this function
    // has returned.
    const TMobData doc = SmallMob();
    return {
        {"TClassLstDlg", "Selecting Unit Class", "CancelBtn", 2050, 1000,
         [] { return std::make_unique<TClassLstDlg>(); }},
        {"TSelNationDlg", "Selecting Nationality", "CancelBtn", 2060, 1000,
         [] { return std::make_unique<TSelNationDlg>(); }},
        {"TMCSelDlg", "Selecting Move Class", "CancelBtn", 2055, 1000, [] { return std::make_unique<TMCSelDlg>(); }},
        {"TWpnClassListDlg", "Select Weapon Class", "Cancelbtn", 2095, 1000,
         [] { return std::make_unique<TWpnClassListDlg>(); }},
        {"TSelFormPageDlg", "Select Purchase Screen Page", "CancelBtn", 2065, 1000,
         [] { return std::make_unique<TSelFormPageDlg>(); }},
        {"TSelFormTypedlg", "Select Formation Type", "CancelBtn", 20, 1001,
         [] { return std::make_unique<TSelFormTypedlg>(); }},
        {"TWpnListDlg", "Select Weapon", "CancelBtn", 2096, 1000,
         [doc] {
             auto d = std::make_unique<TWpnListDlg>();
             d->FillWeaponList(doc);
             return d;
         }},
        {"TUnitSeldlg", "Select A Unit", "CancelBtn", 2090, 1000,
         [doc] {
             auto d = std::make_unique<TUnitSeldlg>();
             d->FillUnitList(doc);
             return d;
         }},
        {"TFormSelDlg", "Select a Formation", "CancelBtn", 2070, 1000,
         [doc] {
             auto d = std::make_unique<TFormSelDlg>();
             d->FillFormationList(doc);
             return d;
         }},
    };
}

TEST(PickLists, EachDialogNamesItselfAndAnswersOkAtOnceCancelAndEsc)
{
    // No dialog in the table has topic -1, so it stands for help not having been asked for.
    int helpTopic = -1;
    // The hook holds a reference to the local helpTopic and so has to be taken off before the test
    // returns.
    SetHelpHook([&](int t) { helpTopic = t; });
    for (const DialogCase& c : AllDialogs()) {
        SCOPED_TRACE(c.ClassName);
        auto d = c.Make();
        EXPECT_EQ(d->objectName(), c.ClassName);
        EXPECT_EQ(d->windowTitle(), c.Caption);
        EXPECT_EQ(d->ListBox1->objectName(), "ListBox1");
        EXPECT_EQ(d->OKBtn->objectName(), "OKBtn");
        EXPECT_EQ(d->CancelBtn->objectName(), c.CancelName);
        EXPECT_EQ(d->HelpBtn->objectName(), "HelpBtn");
        EXPECT_TRUE(d->OKBtn->isDefault());
        EXPECT_EQ(d->SelValue, 0);
        EXPECT_EQ(d->SelectedRow(), 0);

        // No row is chosen here, so OK answers for row 0. The same dialog is then run three more
        // times, which also shows it can be reused after closing.
        EXPECT_EQ(RunWith(*d, ClickOk), c.OkAtOnce);
        // Cancel and Esc both give 0, which cannot be mistaken for a choice because results start
        // at 1000.
        EXPECT_EQ(RunWith(*d, [](TPickListDlg& x) { QTest::mouseClick(x.CancelBtn, Qt::LeftButton); }), 0);
        EXPECT_EQ(RunWith(*d, [](TPickListDlg& x) { QTest::keyClick(&x, Qt::Key_Escape); }), 0);
        // Return is sent to the list, not to the button, and must still act as OK.
        EXPECT_EQ(RunWith(*d, [](TPickListDlg& x) { QTest::keyClick(x.ListBox1, Qt::Key_Return); }), c.OkAtOnce);

        // Reset so that the topic read below can only come from this click.
        helpTopic = -1;
        QTest::mouseClick(d->HelpBtn, Qt::LeftButton);
        EXPECT_EQ(helpTopic, c.HelpTopic);
    }
    SetHelpHook(nullptr);
}

TEST(PickLists, ChosenRowsGiveTheirResults)
{
    TSelFormTypedlg types;
    EXPECT_EQ(RunWith(types,
                      [](TPickListDlg& d) {
                          // The type codes run 1, 2, 4, 5, so row 2 is code 4 and gives 1004, not
                          // 1002.
                          d.SelectRow(2);
                          ClickOk(d);
                      }),
              1004);
    EXPECT_EQ(types.SelValue, 2); // the row index, not the result

    TSelFormPageDlg pages;
    EXPECT_EQ(RunWith(pages,
                      [](TPickListDlg& d) {
                          // The page codes jump from 4 to 10, so row 5 gives 1010.
                          d.SelectRow(5);
                          ClickOk(d);
                      }),
              1010);

    TFormSelDlg forms;
    forms.FillFormationList(SmallMob());
    // Row 0 is the no-formation row and row 1 is formation 12. The test stops here on a wrong
    // count, since row 1 is used next.
    ASSERT_EQ(forms.RowCount(), 2);
    EXPECT_TRUE(forms.RowText(1).startsWith("012  "));
    // Row 1 gives 1012: the result follows the record number in the row, not the row index.
    EXPECT_EQ(RunWith(forms, [](TPickListDlg& d) { DoubleClickRow(d, 1); }), 1012);

    TSelNationDlg nations;
    // The double click both selects the row and closes the dialog, with no click on OK.
    EXPECT_EQ(RunWith(nations, [](TPickListDlg& d) { DoubleClickRow(d, 7); }), 1007);
    // Here SelValue holds the result itself, unlike the formation type dialog, where it holds the
    // row index.
    EXPECT_EQ(nations.SelValue, 1007);

    TWpnClassListDlg classes; // first row is class 1: the caller takes r - 999
    EXPECT_EQ(RunWith(classes,
                      [](TPickListDlg& d) {
                          // Row 17 returns 1017, and 1017 - 999 is weapon class 18, the last one.
                          d.SelectRow(17);
                          ClickOk(d);
                      }) -
                  999,
              18);

    TUnitSeldlg units;
    units.FillUnitList(SmallMob());
    EXPECT_EQ(RunWith(units,
                      [](TPickListDlg& d) {
                          // The last of the 250 rows, so the result is 1000 + 249.
                          d.SelectRow(249);
                          ClickOk(d);
                      }),
              1249);
}

TEST(PickLists, WholeRunDialogKeepsItsSelectionBetweenUses)
{
    TSelNationDlg& nations = SelNationDlg();
    // Both calls give the same object, which is why a selection can last from one use to the next.
    EXPECT_EQ(&nations, &SelNationDlg());
    EXPECT_EQ(RunWith(nations,
                      [](TPickListDlg& d) {
                          d.SelectRow(7);
                          ClickOk(d);
                      }),
              1007);
    EXPECT_FALSE(nations.isVisible());
    // No row is selected in this run, so 1007 can only come from the row left by the run before.
    EXPECT_EQ(RunWith(nations, ClickOk), 1007);
    EXPECT_EQ(nations.SelectedRow(), 7);
    // The dialog is shared by the whole process, so row 0 is put back for whatever uses it next.
    nations.SelectRow(0);
}

TEST(PickLists, ListNeverLosesItsSelectedRow)
{
    TMCSelDlg d;
    d.SelectRow(3);
    d.ListBox1->clearSelection();
    EXPECT_EQ(d.SelectedRow(), 3);
    // A Ctrl+click on a selected row would normally deselect it, and here it must leave row 3
    // selected.
    QTest::mouseClick(d.ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      d.ListBox1->visualItemRect(d.ListBox1->item(3)).center());
    EXPECT_EQ(d.SelectedRow(), 3);
}

TEST(PickLists, RecordListsFillOnceAndUnitListRefreshesKeepingItsRow)
{
    TMobData doc = SmallMob();
    TWpnListDlg weapons;
    weapons.FillWeaponList(doc);
    weapons.FillWeaponList(doc); // a second fill replaces, so rows still match numbers
    // Records 0 to 249 give 250 rows. Appending on the second fill would give 500.
    ASSERT_EQ(weapons.RowCount(), 250);
    EXPECT_EQ(weapons.RowText(3), "003  Rifle");

    TUnitSeldlg units;
    units.FillUnitList(doc);
    units.SelectRow(2);
    // The name changes after the fill, so the new text can only appear through RefreshUnitList.
    doc.Units[2].Name = "Heavy Tank";
    units.RefreshUnitList(doc);
    EXPECT_EQ(units.RowText(2), "002  Heavy Tank");
    EXPECT_EQ(units.SelectedRow(), 2);
    EXPECT_EQ(RunWith(units, ClickOk), 1002);
}

TEST(PickLists, HeldWidthSnapsBackAndHeightGrows)
{
    TClassLstDlg classes;
    classes.show();
    const int listHeight = classes.ListBox1->height();
    classes.resize(700, classes.height() + 200);
    // Pending layout work has to run before sizes are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(classes.width(), 395);
    EXPECT_GT(classes.ListBox1->height(), listHeight);
    for (int extra : {0, 7, 13}) { // whole rows only, whatever the height
        // With rows taller than 13 pixels, heights 420, 427 and 433 leave three different
        // remainders, so at most one could fit whole rows by chance.
        classes.resize(395, 420 + extra);
        QCoreApplication::processEvents();
        EXPECT_EQ(classes.ListBox1->viewport()->height() % classes.ListBox1->sizeHintForRow(0), 0) << extra;
    }

    TSelNationDlg nations;
    // The narrow side of the same rule: a request for 100 is raised to the held width.
    nations.resize(100, 500);
    EXPECT_EQ(nations.width(), 396);

    TFormSelDlg forms; // fixed border: neither width nor height changes
    const QSize before = forms.size();
    forms.resize(800, 800);
    EXPECT_EQ(forms.size(), before);
    EXPECT_EQ(forms.width(), 400);
}

TEST(PickLists, TwoColumnListFillsDownThenAcrossAndScrollsSideways)
{
    TUnitSeldlg units;
    units.FillUnitList(SmallMob());
    units.show();
    QCoreApplication::processEvents();
    QListWidget* list = units.ListBox1;
    // A grid cell of half the viewport width is what makes two columns fit side by side.
    const int half = list->viewport()->width() / 2;
    EXPECT_EQ(list->gridSize().width(), half);

    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    EXPECT_EQ(second.left(), first.left());
    EXPECT_GT(second.top(), first.top());
    // Some row starts the second column, half the viewport to the right.
    int nextColumn = -1;
    // Stops at the first row further right than row 0, so the index found is also the number of
    // rows in a column: with 20 per column, rows 0 to 19 share a left edge and row 20 is found.
    for (int r = 1; r < list->count() && nextColumn < 0; ++r)
        if (list->visualItemRect(list->item(r)).left() > first.left())
            nextColumn = r;
    // If no second column was found, nextColumn is still -1 and item would have no row to return
    // below.
    ASSERT_GT(nextColumn, 0);
    EXPECT_EQ(list->visualItemRect(list->item(nextColumn)).left() - first.left(), half);
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);

    units.resize(units.width(), units.height() + 150); // taller: more rows per column
    QCoreApplication::processEvents();
    int nextColumnTaller = -1;
    // Row 0 is measured again because first was taken before the resize.
    for (int r = 1; r < list->count() && nextColumnTaller < 0; ++r)
        if (list->visualItemRect(list->item(r)).left() > list->visualItemRect(list->item(0)).left())
            nextColumnTaller = r;
    EXPECT_GT(nextColumnTaller, nextColumn);
}

TEST(PickLists, FixedSizeListsShowEveryRowWhole)
{
    std::unique_ptr<TPickListDlg> dialogs[] = {std::make_unique<TMCSelDlg>(), std::make_unique<TWpnClassListDlg>(),
                                               std::make_unique<TSelFormTypedlg>(),
                                               std::make_unique<TSelFormPageDlg>()};
    for (auto& d : dialogs) {
        d->show();
        QCoreApplication::processEvents();
        // The widest row needs no more than the list's room, so none is cut off.
        EXPECT_LE(d->ListBox1->sizeHintForColumn(0), d->ListBox1->viewport()->width()) << d->objectName().toStdString();
        d->hide();
    }
}

TEST(PickLists, WeaponClassListOpensAtItsPlaceOthersCentred)
{
    TWpnClassListDlg classes;
    EXPECT_EQ(classes.pos(), QPoint(50, 50));
    RunWith(classes, [](TPickListDlg& d) {
        // Running the dialog must not move it from the place it was given when made.
        EXPECT_EQ(d.pos(), QPoint(50, 50));
        d.reject();
    });

    TMCSelDlg moves;
    RunWith(moves, [](TPickListDlg& d) {
        const QRect area = d.screen()->availableGeometry();
        // The distance is the x and y offsets added together, and 4 pixels leave room for rounding
        // when sizes are halved.
        EXPECT_LE((d.geometry().center() - area.center()).manhattanLength(), 4);
        EXPECT_EQ(d.focusWidget(), d.OKBtn);
        d.reject();
    });
}

TEST(PickLists, ResourceFailureWhenMadeOrShownIsThrownToTheCaller)
{
    InjectResourceFailure(TResourceFailure::Resources);
    EXPECT_THROW(TWpnListDlg(), TResourceError);
    TFormSelDlg forms;
    // Armed after forms has been built, so the failure strikes while the dialog is being shown,
    // not while it is made.
    InjectResourceFailure(TResourceFailure::Memory);
    EXPECT_THROW(forms.exec(), std::bad_alloc);
    // The exception must not leave a half-opened dialog on the screen.
    EXPECT_FALSE(forms.isVisible());
}

} // namespace
