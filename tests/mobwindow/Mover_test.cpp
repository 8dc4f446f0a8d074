// The save-as dialog: its caption and target lines, Save As and double click,
// the stale-list flag, and a failed write.
#include "Mover.h"

#include "Listlines.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Reftables.h"
#include "Testdir.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QListWidget* Lines(vz::TMoveDlg& d) { return d.findChild<QListWidget*>("ListBox1"); }

vz::TMobData Doc()
{
    vz::TMobData doc;
    doc.Units[1].Name = "Sherman";
    return doc;
}

TEST(Listlines, RecordAndTargetLines)
{
    EXPECT_EQ(vz::RecordLine(7, vz::TMobName()), "007 - ");
    EXPECT_EQ(vz::RecordLine(249, "Tiger"), "249 - Tiger");
    EXPECT_EQ(vz::TargetLine(7, false), "<MOB07 - " + vz::NationName(7) + ">");
    EXPECT_EQ(vz::TargetLine(10, true), "MOB10 - " + vz::NationName(10));
}

TEST(Mover, PrepareForListsTheMobWindowsDirectory)
{
    vztest::TestDir dir;
    dir.Write("MOB03", vz::EncodeMob(Doc())); // found whatever the case of its name
    const vz::TMobData doc = Doc();
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, 5, true, dir.Path(), "MOB05");
    EXPECT_EQ(dlg.windowTitle(), "Copy " + dir.Path() + "/MOB05 to :");
    EXPECT_EQ(dlg.findChild<QLabel*>("WorkLabel")->text(), dir.Path());
    QListWidget* lines = Lines(dlg);
    ASSERT_EQ(lines->count(), 51);
    EXPECT_EQ(lines->currentRow(), 0);
    EXPECT_EQ(lines->item(3)->text(), "MOB03 - " + vz::NationName(3));
    EXPECT_EQ(lines->item(0)->text(), "<MOB00 - " + vz::NationName(0) + ">");
    EXPECT_TRUE(dlg.TargetExists()[3]);
}

TEST(Mover, SaveAsWritesNumberZeroAndCloses)
{
    vztest::TestDir dir;
    const vz::TMobData doc = Doc();
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, 5, true, dir.Path(), "MOB05");
    vz::SetMobListStale(false);
    vztest::AnswerNextModal(
        [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("SaveBtn"), Qt::LeftButton); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    vz::TMobData back;
    ASSERT_EQ(vz::ReadMobFile(back, 0, dir.Path()), 0);
    EXPECT_EQ(back, doc);
    EXPECT_TRUE(vz::MobListStale());
}

TEST(Mover, DoubleClickSavesAndStaysOpen)
{
    vztest::TestDir dir;
    const vz::TMobData doc = Doc();
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, 5, true, dir.Path(), "MOB05");
    dlg.show();
    QListWidget* lines = Lines(dlg);
    lines->scrollToItem(lines->item(9));
    const QRect r = lines->visualItemRect(lines->item(9));
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(vz::MobFileExists(dir.Path(), 9));
    EXPECT_EQ(lines->item(9)->text(), "MOB09 - " + vz::NationName(9));
    EXPECT_EQ(lines->currentRow(), 9);
    EXPECT_EQ(dlg.Target(), 9);
    EXPECT_TRUE(dlg.isVisible());
}

TEST(Mover, FailedWriteIsReportedAndNothingIsMarkedDone)
{
    std::vector<vz::TBoxRecord> boxes;
    vz::SetBoxHook([&](const vz::TBoxRecord& r) {
        boxes.push_back(r);
        return true;
    });
    vztest::TestDir dir;
    const vz::TMobData doc = Doc();
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, 5, true, dir.Path(), "MOB05");
    dir.Write("blocker", "x");
    dlg.DirectoryListBox1Change(dir.File("blocker")); // cannot be entered
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.contains("blocker"));
    EXPECT_EQ(dlg.TargetDir(), dir.Path()); // the list stays as it was

    // The directory vanishes under the dialog: the write fails.
    vztest::TestDir gone;
    dlg.PrepareFor(doc, 5, true, gone.Path(), "MOB05");
    QDir(gone.Path()).removeRecursively();
    vz::SetMobListStale(false);
    boxes.clear();
    EXPECT_FALSE(dlg.SaveBtnClick(true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "File Save Error");
    EXPECT_TRUE(boxes[0].Text.contains(gone.Path()));
    EXPECT_FALSE(vz::MobListStale());
    vz::SetBoxHook(nullptr);
}

} // namespace
