/*
 * Drives the formation viewer as a user would: typing in boxes, leaving them, clicking buttons and
 * answering pick lists, then comparing boxes, labels and the document. Edits live in the boxes
 * until Commit writes them to the document; leaving a box applies its limits and refreshes its
 * labels, while Cut, Copy and Paste exchange records with shared paste buffers. The FormEditor
 * fixture supplies a document and an open viewer on record 20. Answers to choosers and pick lists
 * are set up before the click that opens them, because the results are checked as soon as the
 * click returns.
 */
#include "Formvwr.h"
#include "Testdoc.h"

#include "Formsel.h"
#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Pastebuf.h"
#include "Reftables.h"
#include "Resguard.h"
#include "Resguardseam.h"
#include "Unitsel.h"
#include "Wpnformfix.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace vz;
using namespace wftest;

namespace {

// Units "U<n>" 1..249; formation 3 a platoon of four (years 60..75); formation 12
// the only platoon type besides 3; formation 20 the one being edited.
TMobData FormDoc()
{
    TMobData doc;
    for (int i = 1; i <= MaxUnits; ++i)
        doc.Units[i].Name = TMobName::FromQString(QStringLiteral("U%1").arg(i));
    TFormationRec& p = doc.Formations[3];
    p.Name = "Tank Plt";
    p.FormType = 1;
    p.AvailFrom = 60;
    p.AvailUntil = 75;
    // Slots 1 to 4 hold units 31 to 34, numbers that differ from the slot numbers so that a mix-up
    // would show.
    for (int s = 1; s <= 4; ++s)
        p.Slots[s] = uint16_t(30 + s);
    doc.Formations[12].Name = "Inf Plt";
    doc.Formations[12].FormType = 1;
    // Formation 199 is named so that a slot value cut down to the cap of 1199 shows a name and not
    // an empty label.
    doc.Formations[199].Name = "Last";
    TFormationRec& f = doc.Formations[20];
    f.Name = "Coy";
    f.Nation = 7;
    f.AvailFrom = 55;
    f.AvailUntil = 90;
    f.Category = 1;
    f.FormType = 2;
    f.Slots[1] = 5;
    // 1003 is formation 3, the platoon of four, so record 20 counts 1 + 4 = 5 units.
    f.Slots[2] = 1003;
    return doc;
}

// Owns a test document and one viewer open on it. The document is declared first, so the viewer is
// destroyed before the document it works on.
struct FormEditor {
    vztest::TTestDoc doc {FormDoc()};
    std::unique_ptr<TFormViewDlg> ed;

    explicit FormEditor(bool readOnly = false, int record = 20)
    {
        // The paste buffers are global and outlive an editor, so they are reset to keep one test's
        // copies out of the next.
        ResetPasteBuffers();
        ed = std::make_unique<TFormViewDlg>();
        ed->InitViewer(doc.Document, QStringLiteral("/data/MOB05"), readOnly, nullptr, true);
        ed->ShowRecord(record);
        ShowActive(ed.get());
    }
    // Types into a box and moves focus to FormName, which makes the box run its exit rules. For
    // FormName itself another target is needed, as focus would not move.
    void Leave(QLineEdit* f, const QString& text) { TypeAndLeave(f, text, ed->FormName); }
    QString Row(int r) const { return ed->FormationDisplaygrid->model()->index(r, 0).data().toString(); }
};

} // namespace

TEST(Formvwr, ShowsTheRecordWithItsSlotSummary)
{
    FormEditor e;
    EXPECT_EQ(e.ed->windowTitle(), "Formations: /data/MOB05");
    EXPECT_EQ(e.ed->FNoStr->text(), "20");
    EXPECT_EQ(e.ed->FormName->text(), "Coy");
    EXPECT_EQ(e.ed->CountryStr->text(), NationName(7));
    EXPECT_EQ(e.ed->CategoryStr->text(), FormationPageName(1));
    EXPECT_EQ(e.ed->TypeStr->text(), FormationTypeName(2));
    EXPECT_EQ(e.ed->SlotStr(1)->text(), "U5");
    EXPECT_EQ(e.ed->SlotStr(2)->text(), "Tank Plt");
    EXPECT_TRUE(e.ed->SlotLampLit(2));
    EXPECT_FALSE(e.ed->SlotLampLit(3));
    // Equal cache keys mean that the lamp label shows the very same pixmap as the hidden OnImage
    // or OffImage, not just a similar picture.
    EXPECT_EQ(e.ed->SlotImg(2)->pixmap().cacheKey(), e.ed->OnImage->pixmap().cacheKey());
    EXPECT_EQ(e.ed->SlotImg(3)->pixmap().cacheKey(), e.ed->OffImage->pixmap().cacheKey());
    EXPECT_EQ(e.ed->OnImage->pixmap().size(), QSize(16, 16));
    EXPECT_NE(e.ed->OnImage->pixmap().toImage(), e.ed->OffImage->pixmap().toImage());
    EXPECT_FALSE(e.ed->OnImage->isVisible());
    EXPECT_EQ(e.ed->SlotTime(2)->text(), "60/75");
    EXPECT_EQ(e.ed->SlotTime(1)->text(), "");
    EXPECT_EQ(e.ed->UnitCountStr->text(), "5");
    EXPECT_EQ(e.ed->UcountErrorStr->text(), "");
    // The platoon is set off by a blank row, so its four units fill rows 2 to 5 and row 6 is the
    // first unused one.
    EXPECT_EQ(e.Row(0), "A0>  U5");
    EXPECT_EQ(e.Row(1), "");
    EXPECT_EQ(e.Row(2), "B0>  U31");
    EXPECT_EQ(e.Row(5), "B3>  U34");
    EXPECT_EQ(e.Row(6), "");

    QTableView* grid = e.ed->FormationDisplaygrid;
    EXPECT_EQ(grid->model()->rowCount(), 100);
    EXPECT_EQ(grid->model()->columnCount(), 1);
    EXPECT_EQ(grid->columnWidth(0), 232);
    EXPECT_EQ(grid->rowHeight(0), 14);
    // Row 60 is current although the view stands at the top: making a row current must not leave
    // the grid scrolled down to it.
    EXPECT_EQ(grid->currentIndex().row(), 60);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_EQ(grid->rowAt(0), 0); // scrolled to the top
    EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(Formvwr, NavigationStaysInsideTheFormations)
{
    FormEditor e;
    struct Case {
        int from;
        QPushButton* button;
        Qt::MouseButton mouse;
        int shown;
    };
    const Case cases[] = {
        {1, e.ed->BackButton, Qt::LeftButton, 1},     {199, e.ed->FwdButton, Qt::LeftButton, 199},
        {7, e.ed->ToStartBtn, Qt::RightButton, 1},    {195, e.ed->ToEndButton, Qt::RightButton, 199},
        {20, e.ed->ToEndButton, Qt::LeftButton, 199},
    };
    // A right press acts at once, so the result is checked before the release; the release then
    // follows so that no button stays down for the next case. At record 1 Back stays put, and at
    // 199 so does Fwd.
    for (const Case& c : cases) {
        e.ed->ShowRecord(c.from);
        if (c.mouse == Qt::RightButton)
            QTest::mousePress(c.button, Qt::RightButton);
        else
            QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(e.ed->CurIndex(), c.shown) << c.from;
        EXPECT_EQ(e.ed->FNoStr->text(), QString::number(c.shown));
        if (c.mouse == Qt::RightButton)
            QTest::mouseRelease(c.button, Qt::RightButton);
    }
    // A record number past the end is brought back to the last formation, 199.
    e.ed->ShowRecord(500);
    EXPECT_EQ(e.ed->CurIndex(), 199);
}

TEST(Formvwr, YearBoxesAreRaisedToFiftyAndNotCompared)
{
    FormEditor e;
    // The lower limit applies when a typed box is left: "5" becomes "50".
    e.Leave(e.ed->FormAvail, "5");
    EXPECT_EQ(e.ed->FormAvail->text(), "50");
    EXPECT_TRUE(e.doc.Dirty());

    // From 99 until 50 is accepted and stored, because each year is checked on its own.
    e.Leave(e.ed->FormAvail, "99");
    e.Leave(e.ed->FormAvailUntil, "50");
    e.ed->CommitBtn->click();
    EXPECT_EQ(e.doc.Data().Formations[20].AvailFrom, 99);
    EXPECT_EQ(e.doc.Data().Formations[20].AvailUntil, 50);

    // After a Cut the years read "00"; leaving them untouched keeps that.
    AnswerChooser(1);
    e.ed->CutBtn->click();
    EXPECT_EQ(e.ed->FormAvail->text(), "00");
    // Focus goes in and out without typing, so the exit rule that would raise the value to 50 does
    // not run.
    e.ed->FormAvail->setFocus(Qt::TabFocusReason);
    e.ed->FormName->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(e.ed->FormAvail->text(), "00");
}

TEST(Formvwr, CommitStoresAsShownAndShowsTheRecordAgain)
{
    FormEditor e;
    // Leaves towards FormType because FormName, the usual target, is the box being typed in.
    TypeAndLeave(e.ed->FormName, "Renamed", e.ed->FormType);
    EXPECT_TRUE(e.doc.Dirty()); // the typing held counts as a change
    e.Leave(e.ed->FormCountry, "");
    EXPECT_EQ(e.ed->CountryStr->text(), NationName(0));
    EXPECT_TRUE(e.doc.Dirty());
    // A slot typed past its cap but committed without leaving the box is stored whole.
    TypeInto(e.ed->SlotBox(3), "1500");
    // Commit reads the boxes as they stand. Slot 3 still has the focus, so its cap of 1199 has not
    // been applied and 1500 is stored; it names nothing and shows "?".
    e.ed->CommitBtn->click();
    const TFormationRec& r = e.doc.Data().Formations[20];
    EXPECT_EQ(r.Nation, 0);
    EXPECT_EQ(r.Name, TMobName("Renamed"));
    EXPECT_EQ(r.Slots[3], 1500);
    EXPECT_EQ(e.ed->FormCountry->text(), "0"); // shown again from the document
    EXPECT_EQ(e.ed->SlotStr(3)->text(), "?");
}

TEST(Formvwr, OverFortyUnitsIsReportedButCommitted)
{
    FormEditor e;
    // Gives formations 40 to 44 ten units each, put into the document after the viewer is already
    // open. The slot exits below must therefore read the current document.
    e.doc.Change([](TMobData& d) {
        for (int f = 40; f <= 44; ++f) {
            d.Formations[f].FormType = 1;
            for (int s = 1; s <= 10; ++s)
                d.Formations[f].Slots[s] = uint16_t(s);
        }
    });
    e.Leave(e.ed->SlotBox(2), "1040");
    e.Leave(e.ed->SlotBox(3), "1041");
    e.Leave(e.ed->SlotBox(4), "1042");
    e.Leave(e.ed->SlotBox(5), "1043");
    // Unit 5 in slot 1 and four platoons of ten make 41, one over the limit.
    EXPECT_EQ(e.ed->UnitCountStr->text(), "41");
    EXPECT_EQ(e.ed->UcountErrorStr->text(), " ERROR! > 40 Units ");
    EXPECT_EQ(e.ed->UcountErrorStr->palette().color(QPalette::Window), QColor(Qt::red));

    e.Leave(e.ed->SlotBox(1), "0"); // forty: no error
    // Emptying slot 1 brings the count to exactly 40, which clears the text and the red
    // background, but the preview now reports that slot 1 holds no unit.
    EXPECT_EQ(e.ed->UnitCountStr->text(), "40");
    EXPECT_EQ(e.ed->UcountErrorStr->text(), "");
    EXPECT_NE(e.ed->UcountErrorStr->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(e.Row(0), "ERROR - slot 1 not a unit!");

    e.Leave(e.ed->SlotBox(6), "1044");
    EXPECT_EQ(e.ed->UnitCountStr->text(), "50");
    // The limit is only reported: with five platoons the count is 50 and Commit still stores slot
    // 6.
    e.ed->CommitBtn->click();
    EXPECT_EQ(e.doc.Data().Formations[20].Slots[6], 1044);
    EXPECT_EQ(e.ed->UnitCountStr->text(), "50");
}

TEST(Formvwr, SlotExitCapsAndNames)
{
    FormEditor e;
    struct Case {
        int slot;
        const char* typed;
        const char* shown;
        const char* name;
        bool lit;
    };
    const Case cases[] = {
        {2, "1500", "1199", "Last", true}, {1, "300", "249", "U249", false}, {3, "1000", "1000", "?", false},
        {4, "", "0", "", false},           {2, "12", "12", "U12", false}, // a unit over a platoon: unlit, no time
    };
    // The cases build on each other in one editor. Slot 2 first holds formation 199 and later unit
    // 12, which has to put out the lamp and clear the time left by the platoon.
    for (const Case& c : cases) {
        e.Leave(e.ed->SlotBox(c.slot), QLatin1String(c.typed));
        EXPECT_EQ(e.ed->SlotBox(c.slot)->text(), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(e.ed->SlotStr(c.slot)->text(), QLatin1String(c.name)) << c.typed;
        // Slot 1 is capped at 249, below the first formation value, so its lamp is not asked for.
        if (c.slot >= 2) {
            EXPECT_EQ(e.ed->SlotLampLit(c.slot), c.lit) << c.typed;
        }
    }
    EXPECT_EQ(e.ed->SlotTime(2)->text(), "");
    EXPECT_EQ(e.ed->UnitCountStr->text(), "3"); // 249, 12 and the 1000 naming nothing
    EXPECT_TRUE(e.doc.Dirty());
}

TEST(Formvwr, UnitPickShowsUnitsAsTheyAreNow)
{
    FormEditor e;
    e.doc.Change([](TMobData& d) { d.Units[7].Name = "Renamed7"; }); // committed by the unit editor after set-up
    // The returned record is filled while the list is open, so the caption and rows can be checked
    // after the click.
    auto seen = AnswerPick(7);
    e.ed->UnitSelBtn(2)->click();
    ASSERT_TRUE(seen->Seen);
    EXPECT_EQ(seen->Caption, "Selecting a Unit for Slot 2");
    EXPECT_TRUE(seen->Rows.value(7).endsWith("Renamed7")) << seen->Rows.value(7).toStdString();
    EXPECT_EQ(e.ed->SlotBox(2)->text(), "7");
    EXPECT_EQ(e.ed->SlotStr(2)->text(), "Renamed7");
    EXPECT_FALSE(e.ed->SlotLampLit(2));
    EXPECT_EQ(e.ed->SlotTime(2)->text(), "");
    EXPECT_TRUE(e.doc.Dirty());
    EXPECT_FALSE(e.ed->UnitPicker->isVisible());

    // The picker keeps its row; "000 - NO UNIT" empties the slot.
    seen = AnswerPick(0);
    e.ed->UnitSelBtn(1)->click();
    EXPECT_EQ(seen->Caption, "Selecting a Unit for Slot 1");
    EXPECT_EQ(e.ed->SlotBox(1)->text(), "0");
    EXPECT_EQ(e.ed->SlotStr(1)->text(), "");
    // Slot 1 is now empty and slot 2 holds unit 7 in place of the platoon, which leaves one unit.
    EXPECT_EQ(e.ed->UnitCountStr->text(), "1");
}

TEST(Formvwr, PlatoonPickIsMadeForEachUse)
{
    FormEditor e;
    auto seen = AnswerPick(2); // rows: none, 003, 012
    e.ed->FormSelBtn(4)->click();
    ASSERT_TRUE(seen->Seen);
    EXPECT_EQ(seen->Caption, "Selecting a Platoon for Slot 4");
    ASSERT_EQ(seen->Rows.size(), 3);
    // The list offers only formations of type 1, so a row is not a formation number: row 2 is
    // formation 12, stored as 1000 + 12.
    EXPECT_EQ(e.ed->SlotBox(4)->text(), "1012");
    EXPECT_EQ(e.ed->SlotStr(4)->text(), "Inf Plt");
    EXPECT_TRUE(e.ed->SlotLampLit(4));
    EXPECT_EQ(e.ed->SlotTime(4)->text(), "0/0");
    // A deleteLater is not carried out until its event is delivered, so it is sent here before
    // looking for leftover pick lists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e.ed->findChildren<TFormSelDlg*>().isEmpty());

    seen = AnswerPick(0);
    e.ed->FormSelBtn(2)->click();
    EXPECT_EQ(e.ed->SlotBox(2)->text(), "0");
    EXPECT_EQ(e.ed->SlotStr(2)->text(), "");
    EXPECT_FALSE(e.ed->SlotLampLit(2));
    // Only unit 5 counts: slot 2 is emptied, and formation 12 in slot 4 has no entries to add.
    EXPECT_EQ(e.ed->UnitCountStr->text(), "1");
}

TEST(Formvwr, HeaderPicksSetBoxAndLabel)
{
    FormEditor e;
    AnswerPick(2); // " 4 - Naval"
    e.ed->SelTypebtn->click();
    // The box takes the number in the row's text and not the row's index: row 2 gives 4.
    EXPECT_EQ(e.ed->FormType->text(), "4");
    EXPECT_EQ(e.ed->TypeStr->text(), FormationTypeName(4));
    AnswerPick(5); // "10 - Bn HQ"
    e.ed->SelPageBtn->click();
    EXPECT_EQ(e.ed->FormCategory->text(), "10");
    AnswerPick(12);
    e.ed->CountryListBtn->click();
    EXPECT_EQ(e.ed->FormCountry->text(), "12");
    EXPECT_EQ(e.ed->CountryStr->text(), NationName(12));
    EXPECT_TRUE(e.doc.Dirty());
    // Picks change only the fields: the summary is not recomputed and nothing is stored.
    EXPECT_EQ(e.doc.Data().Formations[20].FormType, 2);
}

TEST(Formvwr, ReadOnlyIgnoresChoices)
{
    FormEditor e(true);
    EXPECT_FALSE(e.ed->CommitBtn->isEnabled());
    EXPECT_FALSE(e.ed->RestoreBtn->isEnabled());
    EXPECT_TRUE(e.ed->SlotBox(10)->isReadOnly());
    EXPECT_TRUE(e.ed->FormName->isReadOnly());
    // In read-only mode the lists still open for looking; the row chosen in them is dropped, so
    // slot 3 stays 0 and the document stays clean.
    auto seen = AnswerPick(9);
    e.ed->UnitSelBtn(3)->click();
    EXPECT_TRUE(seen->Seen);
    seen = AnswerPick(1);
    e.ed->FormSelBtn(3)->click();
    EXPECT_TRUE(seen->Seen);
    EXPECT_EQ(e.ed->SlotBox(3)->text(), "0");
    EXPECT_FALSE(e.doc.Dirty());
}

TEST(Formvwr, CopyAndPasteKeepAPlatoonSlot)
{
    FormEditor e;
    e.doc.Change([](TMobData& d) { d.Formations[20].Slots[2] = 1005; });
    e.ed->ShowRecord(20);
    AnswerChooser(3);
    e.ed->CopyBtn->click();
    // The formation offset survives the copy: the buffer holds 1005, not 5 and not a value cut to
    // the unit range.
    EXPECT_EQ(FormationPasteBuf[3].Rec.Slots[2], 1005);
    EXPECT_EQ(FormationPasteBuf[3].SourceMob, 5);
    EXPECT_FALSE(e.doc.Dirty());

    // Record 21 is empty, so what the boxes show after the paste can only come from the buffer.
    e.ed->ShowRecord(21);
    AnswerChooser(3);
    e.ed->PasteBtn->click();
    EXPECT_TRUE(e.doc.Dirty());
    EXPECT_EQ(e.ed->FNoStr->text(), "21");
    EXPECT_EQ(e.ed->SlotBox(2)->text(), "1005");
    EXPECT_TRUE(e.ed->SlotLampLit(2));
    EXPECT_EQ(e.ed->TypeStr->text(), FormationTypeName(2));
    EXPECT_EQ(e.doc.Data().Formations[21], TFormationRec {}); // only a Commit stores it
}

TEST(Formvwr, CutTakesTypedSlotsCappedAndLeavesTheDocument)
{
    FormEditor e;
    const TFormationRec before = e.doc.Data().Formations[20];
    TypeInto(e.ed->SlotBox(2), "1500"); // Cut takes no focus: the box is not left
    AnswerChooser(1);
    e.ed->CutBtn->click();
    // Cut applies the slot cap itself, so the unfinished 1500 arrives in the buffer as 1199,
    // whereas Commit would store it as typed.
    EXPECT_EQ(FormationPasteBuf[1].Rec.Slots[2], 1199);
    EXPECT_EQ(FormationPasteBuf[1].Rec.Slots[1], 5);
    EXPECT_TRUE(e.doc.Dirty());
    EXPECT_EQ(e.ed->FormName->text(), "");
    EXPECT_EQ(e.ed->SlotBox(2)->text(), "0");
    EXPECT_FALSE(e.ed->SlotLampLit(2));
    EXPECT_EQ(e.ed->TypeStr->text(), "Unknown");
    EXPECT_EQ(e.ed->CategoryStr->text(), "Default");
    EXPECT_EQ(e.ed->UnitCountStr->text(), "0");
    // Leaving without Commit drops the emptied boxes. The document had been marked as changed, yet
    // its record equals the copy taken at the start.
    e.ed->ExitBtn->click();
    EXPECT_FALSE(e.ed->isVisible());
    EXPECT_EQ(e.doc.Data().Formations[20], before);
}

TEST(Formvwr, PasteFromAFreeEntryShowsTheTransferRecord)
{
    FormEditor e;
    // Entry 9 was never filled. Pasting it shows whatever the transfer record holds, which is
    // blank at first but still marks the document as changed.
    AnswerChooser(9);
    e.ed->PasteBtn->click();
    EXPECT_TRUE(e.doc.Dirty());
    EXPECT_EQ(e.ed->FormName->text(), "");
    EXPECT_EQ(e.ed->FormAvail->text(), "0");
    EXPECT_EQ(e.ed->FormType->text(), "0");
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(e.ed->SlotBox(i)->text(), "0");
    EXPECT_EQ(e.ed->UnitCountStr->text(), "0");

    // After a Copy the transfer record holds that formation and shows again.
    e.ed->ShowRecord(3);
    AnswerChooser(1);
    e.ed->CopyBtn->click();
    // Going back to record 20 puts "Coy" in the boxes, so the "Tank Plt" seen after the paste must
    // come from the transfer record and not from the screen.
    e.ed->ShowRecord(20);
    AnswerChooser(9);
    e.ed->PasteBtn->click();
    EXPECT_EQ(e.ed->FormName->text(), "Tank Plt");
}

TEST(Formvwr, TheUnitListIsMadeAtTheFirstPickAndAFailureThereIsTold)
{
    BoxRecorder boxes;
    vztest::TTestDoc doc(FormDoc());
    TFormViewDlg ed;
    ed.InitViewer(doc.Document, QStringLiteral("x"), false, nullptr, true);
    EXPECT_EQ(ed.UnitPicker, nullptr); // set-up makes no list
    ed.ShowRecord(20);
    ShowActive(&ed);
    // The injected failure is used up by one attempt, which is why the second pick below succeeds
    // without a reset.
    InjectResourceFailure(TResourceFailure::Memory);
    ed.UnitSelBtn(5)->click();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, "Close some windows");
    EXPECT_EQ(boxes.Boxes[0].Caption, "Insufficient Memory!");
    // A failed attempt must leave the pointer null, since that is how the next pick can tell that
    // the list still has to be made.
    EXPECT_EQ(ed.UnitPicker, nullptr);
    EXPECT_TRUE(ed.isVisible());

    // The next pick makes the missing list.
    auto seen = AnswerPick(9);
    ed.UnitSelBtn(5)->click();
    EXPECT_TRUE(seen->Seen);
    EXPECT_EQ(ed.SlotBox(5)->text(), "9");
}

TEST(Formvwr, PickThatCannotBeMadeOrShownLeavesTheEditorAsItWas)
{
    FormEditor e;
    BoxRecorder boxes;
    const struct {
        const char* Name;
        QPushButton* Button;
        TResourceFailure Failure;
        const char* Caption;
    } cases[] = {
        {"nation", e.ed->CountryListBtn, TResourceFailure::Resources, "Insufficient resources!"},
        {"page", e.ed->SelPageBtn, TResourceFailure::Memory, "Insufficient Memory!"},
        {"type", e.ed->SelTypebtn, TResourceFailure::Resources, "Insufficient resources!"},
        {"unit", e.ed->UnitSelBtn(3), TResourceFailure::Memory, "Insufficient Memory!"},
        {"platoon", e.ed->FormSelBtn(3), TResourceFailure::Resources, "Insufficient resources!"},
    };
    // Each button opens a different list but must fail alike: one message, captioned by the kind
    // of failure, with no box changed.
    for (const auto& c : cases) {
        // Cleared for each case so that the count of one below refers to this click alone.
        boxes.Boxes.clear();
        InjectResourceFailure(c.Failure);
        c.Button->click();
        ASSERT_EQ(boxes.Boxes.size(), 1u) << c.Name;
        EXPECT_EQ(boxes.Boxes[0].Text, "Close some windows") << c.Name;
        EXPECT_EQ(boxes.Boxes[0].Caption, QLatin1String(c.Caption)) << c.Name;
    }
    EXPECT_EQ(e.ed->FormCountry->text(), "7");
    EXPECT_EQ(e.ed->FormCategory->text(), "1");
    EXPECT_EQ(e.ed->FormType->text(), "2");
    EXPECT_EQ(e.ed->SlotBox(3)->text(), "0");
    EXPECT_FALSE(e.doc.Dirty());
}

TEST(Formvwr, HelpOpensItsTopic)
{
    FormEditor e;
    int topic = 0;
    // The hook refers to the local variable topic, so it has to be removed before the test
    // returns.
    SetHelpHook([&topic](int t) { topic = t; });
    e.ed->HelpBtn->click();
    SetHelpHook(nullptr);
    EXPECT_EQ(topic, 3000);
}
