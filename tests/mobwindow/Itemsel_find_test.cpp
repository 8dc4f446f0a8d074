// Finding records: the mob window's find field, Go To in the editors, and the list
// of where a record is used.
#include "Editorframe.h"
#include "Formvwr.h"
#include "Itemsel.h"
#include "Mobdoc.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include "Modalanswer.h"
#include "Testdir.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Weapon 12 held twice by unit 3 and once by unit 200; unit 3 in formations 7 and
// 20; formation 7 a platoon of formation 20 and of itself.
struct Window {
    // Declared before the window that takes it as its parent, so it is still there when the
    // destructor deletes that window.
    QWidget Main;
    // Turns null by itself if the window is deleted earlier, and then the delete in the destructor
    // does nothing.
    QPointer<vz::TMultPageDlg> W;
    vztest::TestDir Dir;
    explicit Window(bool editMode = true)
    {
        W = new vz::TMultPageDlg(&Main);
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that.
        EXPECT_TRUE(W->FormCreate());
        vz::TMobData doc;
        doc.Units[1].Name = "Panther";
        doc.Units[3].Name = "Tiger";
        doc.Units[3].Wpn[1] = 12;
        doc.Units[3].Wpn[3] = 12;
        doc.Units[200].Name = "Sch\xFCtzenpanzer"; // Latin-1
        doc.Units[200].Wpn[2] = 12;
        doc.Weapons[12].Name = "75mm L70";
        doc.Formations[7].Name = "Tank Plt";
        doc.Formations[7].Slots[1] = 3;
        // Slot values above 1000 name formations, so 1007 is formation 7. Here it contains itself,
        // and the used-by list has to show that as one ordinary line.
        doc.Formations[7].Slots[4] = 1007;
        doc.Formations[20].Name = "Tank Coy";
        doc.Formations[20].Slots[2] = 1007;
        doc.Formations[20].Slots[5] = 3;
        doc.Formations[199].Name = "Last HQ";
        auto loaded = std::make_unique<vz::TMobDocument>(5, Dir.Path());
        loaded->SetLoaded(doc, {});
        // The document moves into the window, so from here on tests reach it through
        // W->Document().
        W->InitMob(std::move(loaded), "MOB05 - Japan", 1, &Main, editMode, true);
        W->show();
    }
    ~Window() { delete W.data(); }

    QLineEdit* Find() const { return W->findChild<QLineEdit*>("FindEdit"); }
    QListWidget* List(const char* name) const { return W->findChild<QListWidget*>(name); }
    QPushButton* Edit() const { return W->findChild<QPushButton*>("EditBtn"); }
    // Pages are numbered 0 for units, 1 for weapons and 2 for formations. EditorOf uses the same
    // numbers.
    void Page(int page) const { W->findChild<QTabBar*>("TabSet")->setCurrentIndex(page); }
    void Activate() const
    {
        // Sent directly, not posted, so the window has dealt with it when this method returns,
        // whether or not the desktop really activated the window.
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(W, &e);
    }
};

// The record a line names: its first three digits.
int Named(const QListWidgetItem* item) { return item->text().left(3).toInt(); }

// The records of the lines a list shows.
std::vector<int> Shown(QListWidget* list)
{
    std::vector<int> out;
    // The filter hides rows and does not remove them, so row n keeps record n + 1 and the hidden
    // ones must be skipped here.
    for (int row = 0; row < list->count(); ++row)
        if (!list->isRowHidden(row))
            out.push_back(Named(list->item(row)));
    return out;
}

// The record of the selected line, 0 when none is shown selected.
int Selected(QListWidget* list)
{
    // The current item may be a hidden row, which the user does not see as selected, so it counts
    // as none. Records start at 1, which leaves 0 free for that answer.
    return list->currentItem() && !list->isRowHidden(list->currentRow()) ? Named(list->currentItem()) : 0;
}

// Digits match from the front of the number without its leading zeros: "12" finds 12 and 120 to
// 129 but not 112. Letters match anywhere in the name and in either case, so "pan" finds both
// Panther and Schützenpanzer.
TEST(ItemselFind, TheFindTextFiltersTheListsByNumberOrName)
{
    Window w;
    struct Case {
        QString Text;
        const char* List;
        std::vector<int> Shown;
    } cases[] = {
        {"12", "ListBoxUnit", {12, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129}},
        {"pan", "ListBoxUnit", {1, 200}},
        {QString::fromUtf8("SCHÜ"), "ListBoxUnit", {200}},
        {"75MM", "ListBoxWpn", {12}},
        {"199", "ListBoxForm", {199}},
        {"tank", "ListBoxForm", {7, 20}},
    };
    for (const Case& c : cases) {
        w.Find()->setText(c.Text);
        EXPECT_EQ(Shown(w.List(c.List)), c.Shown) << c.Text.toStdString();
        // A new text puts the selection on the first line shown, if the line selected before is
        // now hidden.
        EXPECT_EQ(Selected(w.List(c.List)), c.Shown.front()) << c.Text.toStdString();
    }
    // A line still shown keeps the selection while the text grows.
    w.Find()->setText("12");
    // Rows count from 0, so row 124 is record 125, a line that both "12" and "125" show.
    w.List("ListBoxUnit")->setCurrentRow(124);
    w.Find()->setText("125");
    EXPECT_EQ(Selected(w.List("ListBoxUnit")), 125);
    w.Find()->clear();
    // One field filters the lists of all three pages, so clearing it must bring back the 199
    // formations as well.
    EXPECT_EQ(Shown(w.List("ListBoxForm")).size(), 199u);
}

TEST(ItemselFind, NothingFoundLeavesNoLineAndEditOpensNothing)
{
    Window w;
    QTest::keyClicks(w.Find(), "zzz");
    EXPECT_TRUE(Shown(w.List("ListBoxUnit")).empty());
    EXPECT_EQ(Selected(w.List("ListBoxUnit")), 0);
    // Return in the field and the Edit button are two ways to the same editor, and with no line
    // shown neither may open it.
    QTest::keyClick(w.Find(), Qt::Key_Return);
    w.Edit()->click();
    // Asking for the editor is enough to have it made, so visibility is tested here and not
    // whether a pointer exists.
    EXPECT_FALSE(w.W->UnitEditor()->isVisible());
}

// Hidden rows make the place of a line on the screen differ from its record number. Each way of
// opening is therefore tried with a filter set and checked by the number the line names.
TEST(ItemselFind, ReturnEditAndDoubleClickOpenTheRecordTheLineNames)
{
    Window w;
    QTest::keyClicks(w.Find(), "12");
    QTest::keyClick(w.Find(), Qt::Key_Return);
    ASSERT_TRUE(w.W->UnitEditor()->isVisible());
    EXPECT_EQ(w.W->UnitEditor()->CurIndex(), 12);

    w.List("ListBoxUnit")->setCurrentRow(124);
    w.Edit()->click();
    EXPECT_EQ(w.W->UnitEditor()->CurIndex(), 125);

    QListWidget* list = w.List("ListBoxUnit");
    // The rectangle is in the viewport's coordinates, so the clicks below must go to the viewport
    // and not to the list. Item 126 is record 127.
    const QRect r = list->visualItemRect(list->item(126));
    // A real double click begins with a single one, which is what selects the line.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w.W->UnitEditor()->CurIndex(), 127);

    w.Page(2);
    w.Find()->setText("last");
    QTest::keyClick(w.Find(), Qt::Key_Return);
    ASSERT_TRUE(w.W->FormEditor()->isVisible());
    EXPECT_EQ(w.W->FormEditor()->CurIndex(), 199);
}

// Record 5 starts to match "pan" only through its new name, so its line must appear without the
// text being typed again.
TEST(ItemselFind, TheFilterAppliesToAChangedLineAndTheSelectionStays)
{
    Window w;
    w.Find()->setText("pan");
    // Record 200 is chosen because the new line, 005, comes before it. A selection reset to the
    // first shown line would land on another record.
    w.List("ListBoxUnit")->setCurrentRow(199);
    vz::TUnitRec unit = w.W->Document().Data().Units[5];
    unit.Name = "Panzer IV";
    // The edited copy has no effect until it is committed, and the commit is also what marks the
    // document as changed.
    w.W->Document().CommitUnit(5, unit);
    w.Activate();
    EXPECT_TRUE(w.W->windowTitle().endsWith(" *"));
    EXPECT_EQ(w.Find()->text(), "pan");
    EXPECT_EQ(Shown(w.List("ListBoxUnit")), (std::vector<int> {1, 5, 200}));
    EXPECT_EQ(Selected(w.List("ListBoxUnit")), 200);
    EXPECT_EQ(w.List("ListBoxUnit")->item(4)->text(), "005 - Panzer IV");
}

TEST(ItemselFind, CtrlFFocusesTheFieldAndEscClearsIt)
{
    Window w;
    w.W->activateWindow();
    // A shortcut reaches its widget only in the active window, so there is no sense in going on
    // without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.W));
    // Moves the focus away from the field first, or the check after Ctrl+F could pass without the
    // shortcut doing anything.
    w.Edit()->setFocus();
    QTest::keyClick(w.Edit(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(w.Find()->hasFocus());
    QTest::keyClicks(w.Find(), "tig");
    EXPECT_EQ(Shown(w.List("ListBoxUnit")), std::vector<int> {3});
    QTest::keyClick(w.Find(), Qt::Key_Escape);
    EXPECT_TRUE(w.Find()->text().isEmpty());
    EXPECT_EQ(Shown(w.List("ListBoxUnit")).size(), 249u);
    // Esc normally closes a dialog. While the field has the focus it must clear the text and leave
    // the window open.
    EXPECT_TRUE(w.W->isVisible());
}

vz::TEditorFrame* EditorOf(const Window& w, int page)
{
    // The page must be 0, 1 or 2. Building this array calls all three accessors, so the editors of
    // the other pages are made as well.
    vz::TEditorFrame* editors[] = {w.W->UnitEditor(), w.W->WpnEditor(), w.W->FormEditor()};
    return editors[page];
}

// Opens the editor of a page on a record through the find field.
vz::TEditorFrame* OpenEditor(Window& w, int page, int record)
{
    // The page comes first, because Return in the find field opens the record selected on the
    // current page.
    w.Page(page);
    // Works because the record itself is the lowest number that begins with its digits: "3" shows
    // 3 and 30 to 39, and 3 is the first line, which gets selected.
    w.Find()->setText(QString::number(record));
    w.W->FindEditReturn();
    // Removes the filter again, so later checks do not run against a shortened list.
    w.Find()->clear();
    vz::TEditorFrame* e = EditorOf(w, page);
    e->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(e));
    // Puts the focus in a text field, so the shortcuts have to work while the user is typing.
    e->findChild<QLineEdit*>()->setFocus();
    EXPECT_EQ(e->CurIndex(), record);
    return e;
}

TEST(ItemselFind, CtrlGInEachEditorShowsTheRecordAskedFor)
{
    Window w;
    for (int page = 0; page < 3; ++page) {
        vz::TEditorFrame* e = OpenEditor(w, page, 3);
        QString label;
        // The answer is set up before the key press, since the dialog runs its own event loop and
        // the press does not return until the dialog is closed.
        auto asked = vztest::AnswerNextModal([&](QWidget* m) {
            auto* dlg = qobject_cast<QInputDialog*>(m);
            ASSERT_TRUE(dlg);
            label = dlg->labelText();
            // The dialog starts with the record that is now shown.
            EXPECT_EQ(dlg->textValue(), "3");
            auto* edit = dlg->findChild<QLineEdit*>("GoToEdit");
            ASSERT_TRUE(edit);
            // Selecting the old text makes the typed digits replace it, and not follow the 3.
            edit->selectAll();
            QTest::keyClicks(edit, "300x"); // digits only, lowered to the last record
            EXPECT_EQ(edit->text(), "300");
            dlg->accept();
        });
        QTest::keyClick(e->findChild<QLineEdit*>(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(asked->Seen);
        EXPECT_EQ(label, QString("Record number (1 to %1):").arg(e->RecordCount()));
        // 300 is beyond the end of every list, so accepting it shows the last one: 249 for units
        // and weapons, 199 for formations.
        EXPECT_EQ(e->CurIndex(), e->RecordCount());

        // A cancelled dialog must leave the editor on the record it had.
        auto cancelled = vztest::AnswerNextModal(QDialog::Rejected);
        e->GoToClick();
        EXPECT_TRUE(cancelled->Seen);
        EXPECT_EQ(e->CurIndex(), e->RecordCount());
        e->hide();
    }
}

TEST(ItemselFind, UsedByListsTheUsersAndShowsThePickedOneInItsEditor)
{
    Window w(false); // read-only: looking is not editing
    struct Case {
        int Page;
        int Record;
        QStringList Lines;
        int Pick;
        // The page of the users, not of the record used: weapons are carried by units, while units
        // and formations are used by formations.
        int TargetPage;
    };
    const Case cases[] = {
        {1, 12, {"003 - Tiger  (slots 1, 3)", QString::fromLatin1("200 - Sch\xFCtzenpanzer  (slot 2)")}, 1, 0},
        {0, 3, {"007 - Tank Plt  (slot 1)", "020 - Tank Coy  (slot 5)"}, 1, 2},
        {2, 7, {"007 - Tank Plt  (slot 4)", "020 - Tank Coy  (slot 2)"}, 0, 2},
    };
    for (const Case& c : cases) {
        vz::TEditorFrame* e = OpenEditor(w, c.Page, c.Record);
        ASSERT_TRUE(e->UsesBtn->isEnabled());
        QStringList lines;
        auto shown = vztest::AnswerNextModal([&](QWidget* m) {
            auto* list = m->findChild<QListWidget*>("UsesListBox");
            ASSERT_TRUE(list);
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
            // Return on the list shows the chosen line's record and closes the dialog. In the last
            // case that is formation 7 itself, in the editor the question came from.
            list->setCurrentRow(c.Pick);
            QTest::keyClick(list, Qt::Key_Return);
        });
        QLineEdit* field = e->findChild<QLineEdit*>();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_U, Qt::AltModifier); // the button's click follows shortly
        // The Alt key clicks the button with a short delay, so the test waits until the dialog has
        // been both seen and closed.
        EXPECT_TRUE(vztest::WaitFor([&] { return shown->Seen && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(lines, c.Lines);
        vz::TEditorFrame* target = EditorOf(w, c.TargetPage);
        EXPECT_TRUE(target->isVisible());
        const int expected = c.Lines[c.Pick].left(3).toInt();
        EXPECT_EQ(target->CurIndex(), expected);
        // Hides all three, so that an editor left open by this case cannot pass for the target of
        // the next.
        for (int page = 0; page < 3; ++page)
            EditorOf(w, page)->hide();
    }
}

TEST(ItemselFind, UsedByWithNoUserSaysSoAndShowsNothing)
{
    Window w;
    vz::TEditorFrame* e = OpenEditor(w, 1, 13);
    QString heading;
    // Starts as true, so the check at the end fails if the dialog's callback did not run.
    bool showEnabled = true;
    auto shown = vztest::AnswerNextModal([&](QWidget* m) {
        heading = m->findChild<QLabel*>("UsesHeading")->text();
        showEnabled = m->findChild<QPushButton*>("ShowBtn")->isEnabled();
        // With Show disabled, Return must not bring up an editor. If it leaves the dialog open,
        // the lines below close it, or its event loop would go on and hold up the test.
        QTest::keyClick(m, Qt::Key_Return);
        if (m->isVisible())
            static_cast<QDialog*>(m)->reject();
    });
    e->UsesBtnClick();
    EXPECT_TRUE(shown->Seen);
    EXPECT_EQ(heading, "No unit carries weapon 013.");
    EXPECT_FALSE(showEnabled);
    EXPECT_FALSE(w.W->UnitEditor()->isVisible());
}

} // namespace

namespace {
// The fixture's records with years: Panther 1950..70, Tiger 1960..99 (carrying
// weapon 12), unit 200 1980..99 (also weapon 12); Tank Plt 1960..80, Tank Coy
// 1970..99, Last HQ 1950..99.
void GiveYears(Window& w)
{
    // A full copy is changed and handed back in one piece, which replaces the document's data
    // without counting as an edit of single records.
    vz::TMobData d = w.W->Document().Data();
    // Written with auto because unit and formation records are different types with the same two
    // year fields.
    auto years = [](auto& rec, int from, int until) {
        rec.AvailFrom = uint8_t(from);
        rec.AvailUntil = uint8_t(until);
    };
    years(d.Units[1], 50, 70);
    years(d.Units[3], 60, 99);
    years(d.Units[200], 80, 99);
    years(d.Formations[7], 60, 80);
    years(d.Formations[20], 70, 99);
    years(d.Formations[199], 50, 99);
    w.W->Document().SetLoaded(d, {});
}
} // namespace

// Weapon 12 follows units 3 and 200: it is missing in 1955, when just the Panther is there, and
// shown in 1965 through the Tiger. Records without a fitting year are hidden, so a year leaves few
// of the 249 lines.
TEST(ItemselFind, TheYearShowsWhatTheNationFieldsThenAndCombinesWithFind)
{
    Window w;
    GiveYears(w);
    auto* year = w.W->findChild<QLineEdit*>("YearEdit");
    ASSERT_TRUE(year);
    struct Case {
        const char* Year;
        const char* Find;
        std::vector<int> Units, Weapons, Formations;
    };
    const Case cases[] = {
        {"1955", "", {1}, {}, {199}},   {"1965", "", {1, 3}, {12}, {7, 199}}, {"1985", "", {3, 200}, {12}, {20, 199}},
        {"1965", "ti", {3}, {}, {}}, // with Find: both must hold
        {"1999", "200", {200}, {}, {}},
    };
    for (const Case& c : cases) {
        year->setText(c.Year);
        w.Find()->setText(c.Find);
        EXPECT_EQ(Shown(w.List("ListBoxUnit")), c.Units) << c.Year << " " << c.Find;
        EXPECT_EQ(Shown(w.List("ListBoxWpn")), c.Weapons) << c.Year << " " << c.Find;
        EXPECT_EQ(Shown(w.List("ListBoxForm")), c.Formations) << c.Year << " " << c.Find;
    }
    // Edit on a line the year leaves opens the record it names.
    w.Find()->clear();
    // In 1985 formations 20 and 199 are left. Row 19 is still formation 20, because hidden rows
    // keep their places.
    year->setText("1985");
    w.Page(2);
    w.List("ListBoxForm")->setCurrentRow(19);
    w.W->EditBtnClick();
    EXPECT_EQ(w.W->FormEditor()->CurIndex(), 20);
    // A changed record's years show at once.
    vz::TUnitRec tiger = w.W->Document().Data().Units[3];
    // Ends the Tiger in 1980, five years before the year in the field, so its line has to go.
    tiger.AvailUntil = 80;
    w.W->Document().CommitUnit(3, tiger);
    EXPECT_EQ(Shown(w.List("ListBoxUnit")), (std::vector<int> {200}));
    EXPECT_EQ(Shown(w.List("ListBoxWpn")), (std::vector<int> {12})); // still carried by unit 200
    // Esc shows every line again.
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Escape);
    EXPECT_TRUE(year->text().isEmpty());
    EXPECT_EQ(Shown(w.List("ListBoxUnit")).size(), 249u);
}

TEST(ItemselFind, TheYearFieldTakesDigitsOfAYearInItsRange)
{
    Window w;
    GiveYears(w);
    auto* year = w.W->findChild<QLineEdit*>("YearEdit");
    year->setFocus();
    // The letters are dropped as they are typed and the digits close up: 1, 9, 6, 5.
    QTest::keyClicks(year, "19x6a5");
    EXPECT_EQ(year->text(), "1965"); // digits only
    EXPECT_TRUE(w.W->YearAccepted());
    EXPECT_EQ(Shown(w.List("ListBoxUnit")), (std::vector<int> {1, 3}));
    // One year below the range, one above it, and a number that is not yet a whole year.
    for (const char* text : {"1949", "2156", "12"}) {
        year->setText(text);
        EXPECT_FALSE(w.W->YearAccepted()) << text;
        EXPECT_TRUE(year->toolTip().contains("from 1950 to 2155")) << text;
        EXPECT_EQ(Shown(w.List("ListBoxUnit")).size(), 249u) << text; // not taken: nothing hidden for it
    }
    // The highest year a record can hold, 1900 plus 255, is still accepted.
    year->setText("2155");
    EXPECT_TRUE(w.W->YearAccepted());
}
