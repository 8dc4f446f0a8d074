/*
 * Drives the weapon editor through its widgets and checks what the fields, the document and the
 * paste buffers then hold. Each test builds a WpnEditor, which resets the shared buffers, gives
 * weapon 3 known values and shows it in an active window. Typing goes through a change of focus,
 * which sets off the field's exit, but the record in the document changes only on Commit, so
 * several tests read it before and after. Pick lists and choosers are modal, so their answers are
 * armed before the click that opens them.
 */
#include "Testdoc.h"
#include "Wpnvwr.h"

#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Pastebuf.h"
#include "Reftables.h"
#include "Wpnformfix.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace vz;
using namespace wftest;

namespace {

struct WpnEditor {
    // Declared before ed, so that it is destroyed after the editor opened on its Document.
    std::unique_ptr<vztest::TTestDoc> doc;
    std::unique_ptr<TWpnViewerDlg> ed;

    explicit WpnEditor(bool readOnly = false, int mobNumber = 5)
    {
        ResetPasteBuffers();
        TMobData data;
        TWeaponRec& w = data.Weapons[3];
        w.Name = "Cannon 75";
        w.WpnClass = 4;
        // The one penetration value in these tests that makes the editor show its HEAT note.
        w.APPen = 222;
        w.Accuracy = 30;
        w.Range = 40;
        data.Weapons[4].Name = "Rifle";
        data.Weapons[4].APPen = 12;
        doc = std::make_unique<vztest::TTestDoc>(data, mobNumber);
        ed = std::make_unique<TWpnViewerDlg>();
        ed->InitViewer(doc->Document, QStringLiteral("/data/MOB05"), readOnly, nullptr, true);
        ed->ShowRecord(3);
        ShowActive(ed.get());
    }
    // Ends with the focus on WeaponName, so f has to be another field; otherwise the focus would
    // not move and no exit would run.
    void Leave(QLineEdit* f, const QString& text) { TypeAndLeave(f, text, ed->WeaponName); }
};

} // namespace

TEST(Wpnvwr, CaptionNamesAndFixedTexts)
{
    WpnEditor e;
    EXPECT_EQ(e.ed->windowTitle(), "Weapons: /data/MOB05");
    EXPECT_EQ(e.ed->objectName(), "TWpnViewerDlg");
    EXPECT_NE(e.ed->findChild<QPushButton*>("Restorebtn"), nullptr);
    QStringList texts;
    for (QLabel* l : e.ed->findChildren<QLabel*>())
        texts << l->text();
    for (const char* t : {"HE Penetraton", "AP Penetraton", "AP & HE Range", "Weapon Class", "Sabot Pen."})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    EXPECT_EQ(e.ed->WpnAPKill->toolTip(), "AP round soft kill factor - unused in DI2?");
    EXPECT_EQ(e.ed->WpnClassListBtn->toolTip(), "Press This to Change Weapon Class (F4 in the field)");
    EXPECT_EQ(e.ed->WpnNoStr->text(), "3");
    EXPECT_EQ(e.ed->WpnTypeStr->text(), WeaponClassName(4));
}

TEST(Wpnvwr, WindowKeepsItsSizeWhateverClassIsShown)
{
    WpnEditor e;
    // Runs one past the last class to include an unknown one. The records start at 10, clear of
    // weapons 3 and 4.
    for (int c = 0; c <= WeaponClassLast + 1; ++c)
        e.doc->Change([c](TMobData& d) { d.Weapons[10 + c].WpnClass = uint8_t(c); });
    const QSize size = e.ed->size();
    for (int c = 0; c <= WeaponClassLast + 1; ++c) {
        e.ed->ShowRecord(10 + c);
        // Lets pending layout work run; without it a resize caused by a longer class name might
        // not have happened yet when the size is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(e.ed->size(), size) << WeaponClassName(c).toStdString();
    }
}

TEST(Wpnvwr, HeatNoteFollowsTheShownRecordNotTheFieldExit)
{
    WpnEditor e;
    EXPECT_EQ(e.ed->HEATLabel->text(), "222 Pen = HEAT weapon");
    e.Leave(e.ed->WpnAPPen, "221");
    // Leaving the field does not recompute the note, so it still speaks of 222 beside a field that
    // holds 221. Commit shows the record again and clears it.
    EXPECT_EQ(e.ed->HEATLabel->text(), "222 Pen = HEAT weapon");
    EXPECT_TRUE(e.doc->Dirty());
    e.ed->CommitBtn->click();
    EXPECT_EQ(e.doc->Data().Weapons[3].APPen, 221);
    EXPECT_EQ(e.ed->HEATLabel->text(), "");

    // Commit shows the record again at once: a committed 222 brings the note back.
    e.Leave(e.ed->WpnAPPen, "222");
    EXPECT_EQ(e.ed->HEATLabel->text(), "");
    e.ed->CommitBtn->click();
    EXPECT_EQ(e.ed->HEATLabel->text(), "222 Pen = HEAT weapon");
    EXPECT_EQ(QApplication::focusWidget(), e.ed->WeaponName);
}

TEST(Wpnvwr, FieldExitCorrectsInPlace)
{
    WpnEditor e;
    struct Case {
        QLineEdit* field;
        const char* typed;
        const char* shown;
    };
    // Too large a number is brought down to 255, not wrapped (300 would wrap to 44), and an
    // emptied field becomes 0. Values already in range, the limit 255 included, stay as typed.
    const Case cases[] = {
        {e.ed->WeaponAccuracy, "300", "255"},
        {e.ed->WpnRange, "", "0"},
        {e.ed->WpnHEATPen, "255", "255"},
        {e.ed->WpnSize, "99", "99"},
    };
    for (const Case& c : cases) {
        e.Leave(c.field, QLatin1String(c.typed));
        EXPECT_EQ(c.field->text(), QLatin1String(c.shown)) << c.field->objectName().toStdString();
    }
    // The class field also renames its label; an unknown class keeps its number.
    e.Leave(e.ed->WpnTypeNo, "99");
    EXPECT_EQ(e.ed->WpnTypeNo->text(), "99");
    EXPECT_EQ(e.ed->WpnTypeStr->text(), "Unknown Class");
    // One commit writes the whole record, so the corrected values from the loop arrive together
    // with the class.
    e.ed->CommitBtn->click();
    EXPECT_EQ(e.doc->Data().Weapons[3].WpnClass, 99);
    EXPECT_EQ(e.doc->Data().Weapons[3].Accuracy, 255);
    EXPECT_EQ(e.doc->Data().Weapons[3].Range, 0);
}

TEST(Wpnvwr, LeavingUntouchedFieldKeepsDirtyClear)
{
    WpnEditor e;
    e.ed->WpnHEKill->setFocus(Qt::TabFocusReason);
    e.ed->WeaponName->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(e.doc->Dirty());
}

TEST(Wpnvwr, NameChangeIsLostOnStepAndLeavesDirtyAlone)
{
    WpnEditor e;
    TypeAndLeave(e.ed->WeaponName, "Renamed", e.ed->WpnHEKill);
    EXPECT_TRUE(e.doc->Dirty()); // only while the editor holds the typing
    // Stepping on drops uncommitted typing without asking. Stepping back reads weapon 3 from the
    // document, which still has the old name.
    QTest::mouseClick(e.ed->FwdButton, Qt::LeftButton);
    EXPECT_EQ(e.ed->WpnNoStr->text(), "4");
    QTest::mouseClick(e.ed->BackButton, Qt::LeftButton);
    EXPECT_EQ(e.ed->WeaponName->text(), "Cannon 75");
    EXPECT_FALSE(e.doc->Dirty());
    EXPECT_EQ(e.doc->Data().Weapons[3].Name, TMobName("Cannon 75"));
}

TEST(Wpnvwr, ClassPickTakesTheRowPlusOne)
{
    WpnEditor e;
    struct Case {
        int row;
        int cls;
    };
    // The list has no row for class 0, so row 0 is class 1 and row 17 is class 18.
    for (Case c : {Case {0, 1}, Case {17, 18}}) {
        auto seen = AnswerPick(c.row);
        e.ed->WpnClassListBtn->click();
        ASSERT_TRUE(seen->Seen);
        EXPECT_EQ(e.ed->WpnTypeNo->text(), QString::number(c.cls));
        EXPECT_EQ(e.ed->WpnTypeStr->text(), WeaponClassName(c.cls));
    }
    EXPECT_TRUE(e.doc->Dirty());

    // Cancel changes nothing.
    e.ed->CommitBtnClick();
    // With 18 committed and the flag cleared, a dirty document at the end could only come from the
    // cancelled pick.
    e.doc->Clean();
    AnswerPick(-1);
    e.ed->WpnClassListBtn->click();
    EXPECT_EQ(e.ed->WpnTypeNo->text(), "18");
    EXPECT_FALSE(e.doc->Dirty());
}

TEST(Wpnvwr, ReadOnlyIgnoresPicksAndStillCopies)
{
    WpnEditor e(true);
    EXPECT_FALSE(e.ed->CommitBtn->isEnabled());
    EXPECT_FALSE(e.ed->CutBtn->isEnabled());
    EXPECT_FALSE(e.ed->PasteBtn->isEnabled());
    EXPECT_TRUE(e.ed->WpnAPPen->isReadOnly());
    EXPECT_TRUE(e.ed->WeaponName->isReadOnly());

    // Row 5 would give class 6. The list still opens in a read-only editor, but the field keeps 4.
    auto seen = AnswerPick(5);
    e.ed->WpnClassListBtn->click();
    EXPECT_TRUE(seen->Seen);
    EXPECT_EQ(e.ed->WpnTypeNo->text(), "4");

    auto chooser = AnswerChooser(2);
    // Copy stays enabled, as it fills a buffer and leaves the document clean.
    e.ed->CopyBtn->click();
    ASSERT_TRUE(chooser->Seen);
    EXPECT_TRUE(WeaponPasteBuf[2].Used);
    EXPECT_EQ(WeaponPasteBuf[2].Rec, e.doc->Data().Weapons[3]);
    EXPECT_EQ(WeaponPasteBuf[2].SourceMob, 5);
    EXPECT_FALSE(e.doc->Dirty());
}

TEST(Wpnvwr, CutInOneMobPasteAndCommitInAnother)
{
    WpnEditor from(false, 5);
    // Taken as a copy before the cut, to compare the buffer and both documents with later.
    const TWeaponRec cut = from.doc->Data().Weapons[3];
    AnswerChooser(1);
    from.ed->CutBtn->click();
    EXPECT_TRUE(from.doc->Dirty());
    EXPECT_EQ(from.ed->WeaponName->text(), "");
    // The blanked class is 0, which has no name of its own.
    EXPECT_EQ(from.ed->WpnTypeStr->text(), "Unknown Class");
    EXPECT_EQ(from.ed->HEATLabel->text(), "");
    EXPECT_EQ(from.ed->WpnAPPen->text(), "0");
    EXPECT_EQ(from.ed->WpnNoStr->text(), "3");
    EXPECT_EQ(from.doc->Data().Weapons[3], cut); // the document keeps it until Commit
    EXPECT_EQ(WeaponPasteBuf[1].Rec, cut);

    vztest::TTestDoc other(TMobData {}, 7);
    TWpnViewerDlg to;
    to.InitViewer(other.Document, QStringLiteral("/data/MOB07"), false, nullptr, true);
    to.ShowRecord(10);
    ShowActive(&to);
    // The first answer was used up by the cut; each chooser needs its own.
    AnswerChooser(1);
    to.PasteBtn->click();
    EXPECT_TRUE(other.Dirty());
    EXPECT_EQ(to.WpnTypeNo->text(), "4");
    // Unlike a field exit, a paste does refresh the note.
    EXPECT_EQ(to.HEATLabel->text(), "222 Pen = HEAT weapon");
    // Paste fills the fields and marks the document dirty, yet record 10 stays blank until Commit.
    EXPECT_EQ(other.Data().Weapons[10], TWeaponRec {});
    to.CommitBtn->click();
    EXPECT_EQ(other.Data().Weapons[10], cut);
}

TEST(Wpnvwr, HelpOpensItsTopic)
{
    WpnEditor e;
    int topic = 0;
    SetHelpHook([&topic](int t) { topic = t; });
    e.ed->HelpBtn->click();
    // The hook holds a reference to the local topic, so it has to be removed before the test
    // returns.
    SetHelpHook(nullptr);
    EXPECT_EQ(topic, 3050);
}
