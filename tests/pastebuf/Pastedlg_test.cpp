// The buffer chooser and the review window as windows.
#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Modalanswer.h"
#include "Pastedlg.h"
#include "Paster.h"
#include "Reftables.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace vz;

namespace {

// The help hooks set in these tests capture a local variable by reference. TearDown removes the
// hook so that no later help click can write to a variable that is gone.
class PasteWindows : public ::testing::Test {
protected:
    void SetUp() override { ResetPasteBuffers(); }
    void TearDown() override
    {
        ResetPasteBuffers();
        SetHelpHook(nullptr);
    }
};

// Shows the dialog and acts on it while it is open. exec() blocks until the dialog closes, so the
// action is arranged beforehand and runs inside the dialog's event loop. The action has to close
// the dialog. Callers name the dialog type themselves because it cannot be deduced from a lambda.
template<typename TDlg>
int RunWith(TDlg& dlg, std::function<void(TDlg&)> act)
{
    auto answer = vztest::AnswerNextModal([&dlg, act](QWidget*) { act(dlg); });
    const int r = dlg.exec();
    EXPECT_TRUE(answer->Seen);
    return r;
}

// Rows count from 0 and entries from 1, so row 4 picks entry 5.
void PickAndOk(TPasterDlg& d, int row)
{
    d.ListBox1->setCurrentRow(row);
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
}

void DoubleClickRow(QListWidget* list, int row)
{
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list itself.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(PasteWindows, ChooserShowsHeadingAndTheKindsLinesFirstSelected)
{
    TPasterDlg& d = PasterDlg();
    EXPECT_EQ(d.objectName(), "TPasterDlg");
    TWeaponPaste w;
    w.Rec.Name = "Flak 36";
    w.SourceMob = 7;
    ApplyPasteOp(PasteCopy, 2, w);

    TUnitPaste u;
    d.SetupUnit(PasteCut, u);
    EXPECT_EQ(d.windowTitle(), "Dialog");
    EXPECT_EQ(d.LabelStatus->text(), "Select unit buffer to CUT to ");
    ASSERT_EQ(d.ListBox1->count(), 24);
    EXPECT_EQ(d.ListBox1->currentRow(), 0);
    // Weapon entry 2 is in use by now, yet the same line of the unit list is free: each kind has
    // its own entries.
    EXPECT_EQ(d.ListBox1->item(1)->text(), PasteEntryLine(2, TMobName(), 0, false));

    // The dialog is set up again for another kind without being closed, so heading, lines and
    // selection must all be replaced.
    d.SetupWeapon(PastePaste, w);
    EXPECT_EQ(d.LabelStatus->text(), "Select weapon buffer to PASTE from");
    EXPECT_EQ(d.ListBox1->item(1)->text(), PasteEntryLine(2, WeaponPasteBuf[2]));
    EXPECT_EQ(d.ListBox1->currentRow(), 0);

    // Bold and fixed-pitch, so the columns of the lines line up.
    const QFontMetrics fm(d.ListBox1->font());
    // QFontInfo tells about the font actually found on the machine, while the widget's font only
    // says what was asked for.
    EXPECT_TRUE(QFontInfo(d.ListBox1->font()).bold());
    // In a fixed-pitch font a text is as wide as the same number of M's. A proportional font would
    // make the row of M's wider.
    EXPECT_EQ(fm.horizontalAdvance(d.ListBox1->item(0)->text()),
              fm.horizontalAdvance(QString(d.ListBox1->item(0)->text().size(), QLatin1Char('M'))));
}

TEST_F(PasteWindows, ChooserCutCopyPasteAndCancel)
{
    TPasterDlg& d = PasterDlg();
    TUnitPaste xfer;
    xfer.Rec.Name = "Sherman";
    xfer.SourceMob = 12;

    d.SetupUnit(PasteCut, xfer);
    EXPECT_EQ(RunWith<TPasterDlg>(d, [](TPasterDlg& x) { PickAndOk(x, 4); }), int(QDialog::Accepted));
    EXPECT_TRUE(UnitPasteBuf[5].Used);
    EXPECT_EQ(UnitPasteBuf[5].Rec, xfer.Rec);
    EXPECT_EQ(UnitPasteBuf[5].SourceMob, 12);

    TUnitPaste other;
    other.Rec.Name = "Before";
    d.SetupUnit(PastePaste, other);
    // A double click does the work of selecting the row and pressing OK. Only the record arrives,
    // so the source mob of the receiver is still 0.
    EXPECT_EQ(RunWith<TPasterDlg>(d, [](TPasterDlg& x) { DoubleClickRow(x.ListBox1, 4); }), int(QDialog::Accepted));
    EXPECT_EQ(other.Rec, xfer.Rec);
    EXPECT_EQ(other.SourceMob, 0);

    // PASTE from a free entry is still OK and leaves the transfer record alone.
    TUnitPaste kept;
    kept.Rec.Name = "Kept";
    const TUnitPaste before = kept;
    d.SetupUnit(PastePaste, kept);
    EXPECT_EQ(RunWith<TPasterDlg>(d, [](TPasterDlg& x) { PickAndOk(x, 0); }), int(QDialog::Accepted));
    EXPECT_EQ(kept, before);

    // Cancel and Esc change nothing.
    const TUnitPasteBuf buffers = UnitPasteBuf;
    d.SetupUnit(PasteCopy, kept);
    EXPECT_EQ(RunWith<TPasterDlg>(d,
                                  [](TPasterDlg& x) {
                                      x.ListBox1->setCurrentRow(9);
                                      QTest::mouseClick(x.CancelBtn, Qt::LeftButton);
                                  }),
              int(QDialog::Rejected));
    // Closing the dialog drops the transfer record, so each showing needs its own set-up.
    d.SetupUnit(PasteCopy, kept);
    EXPECT_EQ(RunWith<TPasterDlg>(d, [](TPasterDlg& x) { QTest::keyClick(&x, Qt::Key_Escape); }),
              int(QDialog::Rejected));
    EXPECT_EQ(UnitPasteBuf, buffers);

    int topic = -1;
    SetHelpHook([&](int t) { topic = t; });
    QTest::mouseClick(d.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(topic, 4);
}

// A PASTE writes into the record the caller handed to the set-up, so the dialog must not hold on
// to it after closing, when that record may no longer exist.
TEST_F(PasteWindows, ChooserForgetsTheTransferRecordWhenClosed)
{
    TPasterDlg& d = PasterDlg();
    TFormationPaste xfer;
    xfer.Rec.Name = "Old";
    d.SetupFormation(PasteCopy, xfer);
    // The dialog is closed without OK, so the copy that was set up is never carried out. If the
    // record were still held, OK on row 0 in the next showing would fill entry 1.
    RunWith<TPasterDlg>(d, [](TPasterDlg& x) { x.reject(); });
    // Shown again without a new set-up: OK has no record to write from.
    RunWith<TPasterDlg>(d, [](TPasterDlg& x) { PickAndOk(x, 0); });
    EXPECT_FALSE(FormationPasteBuf[1].Used);
}

TEST_F(PasteWindows, ReviewWindowShowsTheBuffersAtEveryOpening)
{
    TPasteBufferShowDlg& r = PasteBufferShowDlg();
    EXPECT_EQ(r.windowTitle(), "Reviewing Paste Buffers");
    EXPECT_FALSE(r.SaveBtn->isEnabled());
    EXPECT_FALSE(r.BitBtn2->isEnabled());
    EXPECT_EQ(r.OKBtn->text(), "Done");
    ASSERT_EQ(r.TabSet->count(), 3);
    EXPECT_EQ(r.TabSet->tabText(1), "Weapons");

    int lines = 0, free = 0;
    // The lists are read while the window is open, because they are filled on opening. Each line
    // is compared with the free line of its own number, and three lists of 24 give 72.
    RunWith<TPasteBufferShowDlg>(r, [&](TPasteBufferShowDlg& x) {
        for (QListWidget* list : {x.ListBox1, x.ListBox2, x.ListBox3})
            for (int i = 0; i < list->count(); ++i, ++lines)
                free += list->item(i)->text() == PasteEntryLine(i + 1, TMobName(), 0, false);
        QTest::mouseClick(x.OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(lines, 72);
    EXPECT_EQ(free, 72);

    TUnitPaste cut;
    cut.Rec.Name = "Stuart";
    cut.SourceMob = 12;
    // The entry is filled while the window is closed, so its line can only appear if the next
    // opening reads the store again.
    ApplyPasteOp(PasteCut, 5, cut);
    QString fifth;
    RunWith<TPasteBufferShowDlg>(r, [&](TPasteBufferShowDlg& x) {
        fifth = x.ListBox1->item(4)->text();
        EXPECT_EQ(x.ListBox1->currentRow(), 0);
        x.OKBtn->click();
    });
    EXPECT_EQ(fifth, "05: Stuart" + QString(10, ' ') + " [12] " + " " + NationName(12));

    int topic = -1;
    SetHelpHook([&](int t) { topic = t; });
    QTest::mouseClick(r.HelpBtn, Qt::LeftButton);
    EXPECT_EQ(topic, 22);
}

TEST_F(PasteWindows, ReviewWindowKeepsTheLastPageBetweenOpenings)
{
    TPasteBufferShowDlg& r = PasteBufferShowDlg();
    RunWith<TPasteBufferShowDlg>(r, [](TPasteBufferShowDlg& x) {
        // The click on the tab itself shows that the tab bar turns the pages; the second opening
        // then checks that both still agree.
        QTest::mouseClick(x.TabSet, Qt::LeftButton, {}, x.TabSet->tabRect(1).center());
        EXPECT_EQ(x.Notebook->currentIndex(), 1);
        x.OKBtn->click();
    });
    RunWith<TPasteBufferShowDlg>(r, [](TPasteBufferShowDlg& x) {
        EXPECT_EQ(x.Notebook->currentIndex(), 1);
        EXPECT_EQ(x.TabSet->currentIndex(), 1);
        // The window keeps its page after closing, so it is put back on the first one. Otherwise
        // the next opening would start on the weapons.
        x.TabSet->setCurrentIndex(0);
        x.reject();
    });
}

TEST_F(PasteWindows, EmptyEntryFreesTheSelectedEntryOfThePageShown)
{
    // Entry 3 is filled for two kinds, so emptying the wrong kind would be noticed.
    TWeaponPaste w;
    w.Rec.Name = "Bofors";
    w.SourceMob = 4;
    ApplyPasteOp(PasteCopy, 3, w);
    TUnitPaste u;
    u.Rec.Name = "Stays";
    u.SourceMob = 4;
    ApplyPasteOp(PasteCopy, 3, u);

    TPasteBufferShowDlg& r = PasteBufferShowDlg();
    QString line;
    RunWith<TPasteBufferShowDlg>(r, [&](TPasteBufferShowDlg& x) {
        // The page comes first, because the button works on the list of the page shown. Row 2
        // there is weapon entry 3.
        x.TabSet->setCurrentIndex(1);
        x.ListBox2->setCurrentRow(2);
        QTest::mouseClick(x.EmptyBtn, Qt::LeftButton);
        // Read before the window closes, which shows that the line is renewed at once and not only
        // at the next opening. The selection must survive that renewal.
        line = x.ListBox2->item(2)->text();
        EXPECT_EQ(x.ListBox2->currentRow(), 2);
        x.TabSet->setCurrentIndex(0);
        x.OKBtn->click();
    });
    EXPECT_FALSE(WeaponPasteBuf[3].Used);
    EXPECT_EQ(WeaponPasteBuf[3].SourceMob, 99);
    EXPECT_EQ(line, PasteEntryLine(3, TMobName(), 0, false));
    EXPECT_TRUE(UnitPasteBuf[3].Used);
}

} // namespace
